// `show`: the slots of the program, one line each, or as JSON.

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

#include "cli/Command.h"
#include "cli/CommandList.h"
#include "cli/JsonOutput.h"
#include "cli/SlotText.h"
#include "render/content/ContentString.h"
#include "service/SlotEditing.h"

namespace lumitag::cli {
namespace {

constexpr OptionSpec kOptions[] = {kModelOption, kProjectOption, kJsonOption};

// The table's placeholder for a value that the model's menu has no name for.
std::string_view OrDash(std::string_view name) { return name.empty() ? std::string_view("-") : name; }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A menu name, or null for a value the model's menu does not have.
QJsonValue NameOrNull(std::string_view name) { return name.empty() ? QJsonValue() : QJsonValue(Text(name)); }

// Empty content is named before detection. ImageList, and any value outside the listed cases,
// falls through to "images".
const char* FormName(std::string_view content)
{
    if (content.empty()) return "empty";
    switch (DetectContentForm(content)) {
    case ContentForm::RichText: return "rich-text";
    case ContentForm::GlyphText: return "glyph-text";
    case ContentForm::GlyphCodes: return "glyph-codes";
    case ContentForm::DateItem: return "date";
    case ContentForm::ImageList: break;
    }
    return "images";
}

// slot is zero-based, and the JSON numbers it from 1. speed is stored from 0 and shown one higher,
// so a stored 0 shows as 1. Any nonzero blink, marquee or send counts as true.
QJsonObject SlotJson(const service::ModelRules& rules, const SlotParamTable& params, int slot,
                     const std::string& content)
{
    const auto at = [&](SlotField field) { return params.at(field, slot); };
    QJsonObject json{
        {"slot", slot + 1},
        {"shown", service::RowShown(rules, slot)},
        {"kind", NameOrNull(service::KindName(rules, at(SlotField::kind)))},
        {"effect", NameOrNull(service::EffectName(rules, at(SlotField::effect)))},
        {"speed", at(SlotField::speed) + 1},
        {"time", at(SlotField::time)},
        {"blink", at(SlotField::blink) != 0},
        {"marquee", at(SlotField::marquee) != 0},
        {"send", at(SlotField::send) != 0},
        {"form", FormName(content)},
        {"text", Text(SlotPlainText(content))},
        {"content", Text(content)},
    };
    // Parsed again to reach the date flags and picture paths, which FormName does not give.
    ContentParse parse;
    ParseContent(content, parse);
    if (parse.form == ContentForm::DateItem) json["dateFlags"] = Text(parse.dateFlags);
    // Empty content is left out, so a slot whose form is "empty" carries no pictures member.
    if (parse.form == ContentForm::ImageList && !content.empty()) {
        QJsonArray pictures;
        for (const auto& path : parse.imagePaths) pictures.append(Text(path));
        json["pictures"] = pictures;
    }
    return json;
}

class ShowCommand : public Command {
public:
    std::string_view Name() const override { return "show"; }
    std::string_view Summary() const override { return "print the program: each slot's parameters and content"; }
    std::span<const OptionSpec> Options() const override { return kOptions; }

    ExitCode Run(Context& context, const Arguments& args) override
    {
        ExpectPositional(args, 0, 0);
        const std::string model = context.ModelName(args);
        context.LoadProgram(args);
        const SignProgram& program = context.Session().Program();
        // The model's rules supply the kind and effect names and which rows are shown.
        const service::ModelRules rules = service::RulesFor(model);
        const auto& params = program.Params();
        if (args.Has("json")) {
            QJsonArray slotList;
            // All kSlotCount slots are listed, shown or not; the "shown" member tells which.
            for (int slot = 0; slot < kSlotCount; ++slot)
                slotList.append(SlotJson(rules, params, slot, context.Session().SlotContent(slot)));
            PrintJson(QJsonDocument(QJsonObject{{"program", Text(program.ProjectPath().string())},
                                                {"model", model.empty() ? QJsonValue() : QJsonValue(Text(model))},
                                                {"slots", slotList}}));
            return ExitCode::Success;
        }
        // An empty model name prints as (none), where the JSON gives null.
        std::printf("program %s, model %s\n", program.ProjectPath().c_str(), model.empty() ? "(none)" : model.c_str());
        // Every slot prints; a row the model does not show gets a star after its number, as in "
        // 9*".
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const auto at = [&](SlotField field) { return params.at(field, slot); };
            const std::string content = context.Session().SlotContent(slot);
            const std::string_view kind = OrDash(service::KindName(rules, at(SlotField::kind)));
            const std::string_view effect = OrDash(service::EffectName(rules, at(SlotField::effect)));
            // Kind and effect print by length through %.*s, so they need no terminating null;
            // speed is again shown one above the stored value.
            std::printf("%2d%s %-5.*s effect=%.*s speed=%d time=%ds blink=%s marquee=%s send=%s  %s\n", slot + 1,
                        service::RowShown(rules, slot) ? " " : "*", static_cast<int>(kind.size()), kind.data(),
                        static_cast<int>(effect.size()), effect.data(), at(SlotField::speed) + 1, at(SlotField::time),
                        at(SlotField::blink) ? "on" : "off", at(SlotField::marquee) ? "on" : "off",
                        at(SlotField::send) ? "on" : "off", content.c_str());
        }
        // The footnote appears only when the model has fewer rows than kSlotCount, so that some
        // rows carry a star.
        if (rules.slotCount < kSlotCount) std::printf("* not shown by this model\n");
        return ExitCode::Success;
    }
};

}  // namespace

std::unique_ptr<Command> MakeShowCommand() { return std::make_unique<ShowCommand>(); }

}  // namespace lumitag::cli
