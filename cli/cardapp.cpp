// cardapp: runs the application headless, driven by a script, or in a real
// window (--window). See cli/lib/cardapp_run.h for the options and exit
// statuses.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cardapp_window.h"
#include "cli/lib/cardapp_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const cardapp::WindowHooks window = cardapp::ScreenWindowHooks();
  const int status = cardapp::RunCardapp(args, std::cin, std::cout, std::cerr, &window);
  std::cout.flush();
  return status;
}
