// cardscan: recognises the business card in a photo and prints its fields as
// JSON. See cli/lib/cardscan_run.h for the exit statuses.

#include <iostream>
#include <string>
#include <vector>

#include "cli/lib/cardscan_run.h"
#include "cli/lib/process_heap.h"

int main(int argc, char** argv) {
  cardscan::UseOneKeptHeap();
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = cardscan::RunCardscan(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
