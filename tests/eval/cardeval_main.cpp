// cardeval: measures cardscan end to end on rendered card photos and prints
// per-field exact-match accuracy, overall and per Chinese and Latin face.
//
//   cardeval [--set untouched|tuning|english-tuning|english-untouched]
//            [--first N] [--count N] [--classic | --english] [--held-out]
//            [--jobs N] [--misses] [--outputs DIR]
//            [--framing [--pages DIR] [--photo FILE]]
//
// Sets of varied cards (every face of the card fonts, see card_renderer.h):
//   untouched  seeds 100001..100400: the evaluation range. No change is ever
//              chosen on it; it is only measured, before and after.
//   tuning     seeds 200001..200200: the range to develop on.
// Sets of English cards (Latin cards photographed small in a phone's frame
// on a grey table, see card_renderer.h):
//   english-tuning     seeds 300001..300200: the range to develop on.
//   english-untouched  seeds 400001..400200: measured only, never chosen on.
// --first/--count measure another range; --classic renders the cards as the
// older sets did (with --held-out: WenQuanYi Micro Hei only, as the accuracy
// test's sets from seed 5001); --english renders English cards. --jobs runs that many processes (default 3).
// --misses lists every missed field. --outputs keeps cardscan's output of each
// card as DIR/card-<seed>.json. --framing measures cardscan's framing
// instead of its fields (framing_evaluation.h): whether the card is found,
// how near its corners, and the card's width on the engine's grey image;
// --misses then lists every card, and --pages DIR keeps the engine's page of
// each as DIR/page-<seed>.png; --photo FILE frames that photo instead (its
// page is page-0.png). Exit status 0, or 2 on a usage error.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/eval/card_evaluation.h"
#include "tests/eval/framing_evaluation.h"
#include "tests/support/card_renderer.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string set = "untouched";
  uint32_t first = 0;
  int count = 0;
  bool classic = false, english = false, heldOut = false, misses = false;
  std::string outputs;  // folder for each card's cardscan output, or empty
  bool framing = false;
  std::string pages;    // folder for each card's page (with framing), or empty
  std::string photo;    // with framing: a photo file to frame instead of rendered cards
  int jobs = 3;
};

int Usage(const std::string& message) {
  std::fprintf(stderr, "cardeval: %s\n", message.c_str());
  std::fprintf(stderr,
               "usage: cardeval [--set untouched|tuning|english-tuning|english-untouched] [--first N] [--count N] "
               "[--classic | --english] [--held-out] [--jobs N] [--misses] [--outputs DIR] "
               "[--framing [--pages DIR] [--photo FILE]]\n");
  return 2;
}

bool ParseNumber(const char* text, long lo, long hi, long* value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  *value = v;
  return true;
}

// Evaluates the seeds first + k, first + k + jobs, ... into `file`.
void RunShard(const Options& o, int shard, const fs::path& file, const fs::path& work) {
  std::ofstream out(file);
  for (int i = shard; i < o.count; i += o.jobs) {
    testsupport::CardRenderOptions render;
    render.seed = o.first + static_cast<uint32_t>(i);
    render.varied = !o.classic && !o.english;
    render.english = o.english;
    render.heldOutFont = o.heldOut;
    const testsupport::RenderedCard card = testsupport::RenderCard(render);
    if (o.framing) {
      out << cardeval::FramingLine(cardeval::EvaluateFraming(card, work.string(), o.pages)) << "\n";
    } else {
      out << cardeval::OutcomeLine(cardeval::EvaluateCard(card, work.string(), o.outputs)) << "\n";
    }
    out.flush();
  }
}

// Reads the shards' framing lines, removes the work folder and prints the
// framing table (and every card with --misses).
int ReportFraming(const Options& o, const fs::path& work, bool failed, const char* role, const char* kind) {
  std::vector<cardeval::FramingOutcome> outcomes;
  for (int k = 0; k < o.jobs; ++k) {
    std::ifstream in(work / ("shard-" + std::to_string(k)));
    std::string line;
    cardeval::FramingOutcome outcome;
    while (std::getline(in, line)) {
      if (cardeval::ParseFramingLine(line, &outcome)) outcomes.push_back(outcome);
    }
  }
  fs::remove_all(work);
  std::sort(outcomes.begin(), outcomes.end(),
            [](const cardeval::FramingOutcome& a, const cardeval::FramingOutcome& b) { return a.seed < b.seed; });
  if (o.misses) {
    for (const cardeval::FramingOutcome& outcome : outcomes) std::printf("%s\n", cardeval::FramingSummary(outcome).c_str());
  }
  std::printf("cardeval: framing, %s, seeds %u..%u, %s, %zu of %d photos measured\n\n", role, o.first,
              o.first + static_cast<uint32_t>(o.count) - 1, kind, outcomes.size(), o.count);
  std::printf("%s", cardeval::FramingTable(outcomes).c_str());
  if (failed || outcomes.size() != static_cast<size_t>(o.count)) {
    std::fprintf(stderr, "cardeval: some photos were not measured\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  long v = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--set" && hasValue) {
      o.set = argv[++i];
      if (o.set != "untouched" && o.set != "tuning" && o.set != "english-tuning" && o.set != "english-untouched") {
        return Usage("--set is untouched, tuning, english-tuning or english-untouched");
      }
    } else if (arg == "--first" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 4000000000L, &v)) return Usage("--first needs a seed 1..4000000000");
      o.first = static_cast<uint32_t>(v);
    } else if (arg == "--count" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 100000, &v)) return Usage("--count needs 1..100000");
      o.count = static_cast<int>(v);
    } else if (arg == "--jobs" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 64, &v)) return Usage("--jobs needs 1..64");
      o.jobs = static_cast<int>(v);
    } else if (arg == "--classic") {
      o.classic = true;
    } else if (arg == "--english") {
      o.english = true;
    } else if (arg == "--held-out") {
      o.heldOut = true;
    } else if (arg == "--misses") {
      o.misses = true;
    } else if (arg == "--framing") {
      o.framing = true;
    } else if (arg == "--photo" && hasValue) {
      o.photo = argv[++i];
    } else if (arg == "--pages" && hasValue) {
      o.pages = argv[++i];
      std::error_code ec;
      fs::create_directories(o.pages, ec);
      if (ec || !fs::is_directory(o.pages)) return Usage("cannot make the folder " + o.pages);
    } else if (arg == "--outputs" && hasValue) {
      o.outputs = argv[++i];
      std::error_code ec;
      fs::create_directories(o.outputs, ec);
      if (ec || !fs::is_directory(o.outputs)) return Usage("cannot make the folder " + o.outputs);
    } else {
      return Usage("unknown or incomplete option " + arg);
    }
  }
  if (o.classic && o.english) return Usage("--classic and --english exclude each other");
  if (!o.photo.empty()) {
    if (!o.framing) return Usage("--photo goes with --framing");
    std::printf("%s\n", cardeval::FramingSummary(cardeval::EvaluateFramingOfFile(o.photo, nullptr, 0, o.pages)).c_str());
    return 0;
  }
  const bool custom = o.first != 0;
  const bool englishSet = o.set.rfind("english-", 0) == 0;
  if (!custom && englishSet) o.english = true;
  if (englishSet && o.classic) return Usage("the English sets are English cards");
  if (!custom) {
    o.first = o.set == "untouched" ? 100001 : o.set == "tuning" ? 200001 : o.set == "english-tuning" ? 300001 : 400001;
  }
  if (o.count == 0) o.count = custom ? 50 : (o.set == "untouched" ? 400 : 200);
  o.jobs = std::min(o.jobs, o.count);

  const fs::path work = fs::temp_directory_path() / ("cardeval_" + std::to_string(getpid()));
  fs::create_directories(work);
  std::vector<pid_t> children;
  for (int k = 0; k < o.jobs; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      int status = 0;
      try {
        RunShard(o, k, work / ("shard-" + std::to_string(k)), work);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "cardeval: %s\n", e.what());
        status = 1;
      }
      std::fflush(nullptr);
      _exit(status);
    }
    if (pid < 0) {
      std::perror("cardeval: fork");
      break;
    }
    children.push_back(pid);
  }
  bool failed = children.size() != static_cast<size_t>(o.jobs);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }

  const char* kind = o.english ? "English cards, phone frames"
                     : o.classic ? (o.heldOut ? "classic cards, WenQuanYi Micro Hei only" : "classic cards")
                                 : "varied cards, every face";
  const bool untouched = o.set == "untouched" || o.set == "english-untouched";
  const char* role = custom ? "chosen range" : (untouched ? "UNTOUCHED evaluation range" : "TUNING range");
  if (o.framing) return ReportFraming(o, work, failed, role, kind);

  std::vector<cardeval::CardOutcome> outcomes;
  for (int k = 0; k < o.jobs; ++k) {
    std::ifstream in(work / ("shard-" + std::to_string(k)));
    std::string line;
    cardeval::CardOutcome outcome;
    while (std::getline(in, line)) {
      if (cardeval::ParseOutcomeLine(line, &outcome)) outcomes.push_back(outcome);
    }
  }
  fs::remove_all(work);
  std::sort(outcomes.begin(), outcomes.end(),
            [](const cardeval::CardOutcome& a, const cardeval::CardOutcome& b) { return a.seed < b.seed; });

  cardeval::EvalReport report;
  for (const cardeval::CardOutcome& outcome : outcomes) {
    report.Add(outcome);
    if (!o.misses) continue;
    for (const std::string& miss : outcome.misses) {
      std::printf("seed %u [%s / %s] %s\n", outcome.seed, outcome.cjkFace.c_str(), outcome.latinFace.c_str(),
                  miss.c_str());
    }
    if (outcome.status != 0) std::printf("seed %u: cardscan exit status %d\n", outcome.seed, outcome.status);
  }
  std::printf("cardeval: %s, seeds %u..%u, %s, %zu of %d photos measured\n\n", role, o.first,
              o.first + static_cast<uint32_t>(o.count) - 1, kind, outcomes.size(), o.count);
  std::printf("%s", report.Table().c_str());
  if (failed || outcomes.size() != static_cast<size_t>(o.count)) {
    std::fprintf(stderr, "cardeval: some photos were not measured\n");
    return 1;
  }
  return 0;
}
