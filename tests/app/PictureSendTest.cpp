// Send in the main window with a picture list past the memory budget of a
// drawing pass: the service's error, shown once, and nothing sent.

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <fstream>

#include "ui/DialogTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "model/SlotParamTable.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using lumitag::app::testing::WindowFixture;
using namespace lumitag::ui::control;

class PictureSendTest : public QObject {
    Q_OBJECT

private slots:
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    void aListPastTheBudgetIsNamedAndNothingIsSent()
    {
        WindowFixture f;
        f.StoreProgram("Q06", 2);
        // Five distinct files of 4000 x 4000 pixels: 320 MB decoded.
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(QImage(4000, 4000, QImage::Format_Mono).save(&buffer, "PNG"));
        }
        std::string list;
        std::vector<std::string> paths;  // five distinct files
        for (int i = 0; i < 5; ++i) {
            paths.push_back((f.Folder() / ("large" + std::to_string(i) + ".png")).string());
            std::ofstream(paths.back(), std::ios::binary).write(png.constData(), png.size());
            list += paths.back() + ";";
        }
        f.PutContent(1, 0, list, kKindImage);
        f.Open();
        f.ConnectSign();
        CLumitagv11Dlg& w = f.Window();
        w.show();

        QTest::mouseClick(ui::FindControlAs<QPushButton>(&w, kMainSendButton), Qt::LeftButton);
        QVERIFY(w.Idle());
        QVERIFY(f.Backend().Reports().empty());
        // Shown once: the list (abbreviated when long) and where it ran out.
        const auto texts = f.MessageTexts();
        QCOMPARE(texts.size(), std::size_t{1});
        QVERIFY2(texts[0].starts_with("slot 1: the picture list \"" + paths[0] + ";"), texts[0].c_str());
        QVERIFY2(texts[0].ends_with("needs more than 256 MB of memory to draw (reached at " + paths[4] +
                                    "); use fewer or smaller pictures"),
                 texts[0].c_str());
    }

private:
    RecordingReporter reporter_;
};

QTEST_MAIN(PictureSendTest)
#include "PictureSendTest.moc"
