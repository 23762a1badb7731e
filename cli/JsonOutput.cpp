/*
 * Writes a JSON document to stdout as indented text, byte for byte.
 */
#include "cli/JsonOutput.h"

#include <cstdio>

namespace lumitag::cli {

void PrintJson(const QJsonDocument& document)
{
    const QByteArray text = document.toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

}  // namespace lumitag::cli
