// The "text" command of the model tool: builds the text part of the model data
// into a folder.
#pragma once

#include <string>
#include <vector>

namespace modelgen {

// modelgen text --out DIR [--small] [--jieba FILE] [--unihan DIR] [--words FILE]
// args are the arguments after the command name. Returns the exit status: 0
// done, 1 a source could not be read or a product not written, 2 a usage error
// (message on standard error).
int RunTextCommand(const std::vector<std::string>& args);

}  // namespace modelgen
