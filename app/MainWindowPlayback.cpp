// The main window's play/pause toggle for the previews: a View menu item and
// a toolbar button sharing one action, remembered in the settings and off by
// default, so the window starts with the still previews.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/CLumitagv11Dlg.h"
#include "app/PreviewPlayback.h"
#include "ui/SignPreview.h"
#include "model/SettingsStore.h"
#include "ui/Art.h"
#include "ui/PackTexts.h"

namespace lumitag::app {

void CLumitagv11Dlg::BuildPlayback()
{
    std::array<ui::SignPreview*, kSlotCount> previews{};
    for (int slot = 0; slot < kSlotCount; ++slot) previews[static_cast<std::size_t>(slot)] = Preview(slot);
    playback_ = new PreviewPlayback(session_, previews, this);

    playAction_ = new QAction(ui::ArtIcon(QStringLiteral("play")), QString(), this);
    ui::BindPackText(playAction_, "MSG_PLAY_PREVIEWS");
    playAction_->setObjectName(QStringLiteral("playPreviews"));
    playAction_->setCheckable(true);
    ui::BindPackText(playAction_, "MSG_PLAY_PREVIEWS_TIP", ui::TextRole::ToolTip);
    // Before Help, outside the relabelled menus, whose order stays the program's.
    auto* view = new QMenu(this);
    ui::BindPackText(view, "MSG_VIEW_MENU");
    view->addAction(playAction_);
    QAction* help = topMenus_.empty() ? nullptr : topMenus_.back()->menuAction();
    menuBar()->insertMenu(help, view);
    QToolBar* toolbar = addToolBar(QString());
    ui::BindPackText(toolbar, "MSG_VIEW_TOOLBAR", ui::TextRole::Title);
    toolbar->setObjectName(QStringLiteral("viewToolBar"));
    toolbar->setMovable(false);
    toolbar->addAction(playAction_);

    const bool remembered = session_.Settings().GetPlayPreviews();
    playAction_->setChecked(remembered);
    SetPreviewsPlaying(remembered);
    connect(playAction_, &QAction::toggled, this, [this](bool on) {
        SetPreviewsPlaying(on);
        session_.Settings().SetPlayPreviews(on);
    });
}

void CLumitagv11Dlg::SetPreviewsPlaying(bool on)
{
    playAction_->setIcon(ui::ArtIcon(on ? QStringLiteral("pause") : QStringLiteral("play")));
    playback_->SetPlaying(on);
}

}  // namespace lumitag::app
