// cardapp: runs the application headless, driven by a script. See
// cli/lib/cardapp_run.h for the options and exit statuses.

#include <iostream>
#include <string>
#include <vector>

#include "cli/lib/cardapp_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = cardapp::RunCardapp(args, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
