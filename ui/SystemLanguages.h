#pragma once
// The desktop's interface languages, best first, for choosing the language
// on a first start when the locale variables name none of ours.

#include <string>
#include <vector>

namespace lumitag::ui {

std::vector<std::string> SystemUiLanguages();

}  // namespace lumitag::ui
