// End-to-end tests of cardscan: photos that cannot be read, a photo without a
// card and the rendered sample card, through the library entry and the
// built command.
#include "app/data/db_operation.h"
#include "cli/lib/cardscan_run.h"
#include "platform/foundation/app_home.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/card_renderer.h"
#include "tests/support/image_files.h"
#include "card_build_paths.h"
#if __has_include("cardscan_binary.h")
#include "cardscan_binary.h"
#endif

namespace {

namespace fs = std::filesystem;

// Every test gets the same kind of scratch folder and drives the library through Run, which leaves
// the two output streams in out_ and err_. Those members describe the latest call alone, so a test
// has to look at them before it calls Run again.
class CardscanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Within one process the
    // tests run in turn, so the same name can serve again once TearDown has removed the folder.
    dir_ = fs::temp_directory_path() / ("cardscan_e2e_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cardscan::RunCardscan(args, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  // A 1-bit grey PNG of width x height, all black; small on disk however large.
  void WriteHugePng(const std::string& path, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero value, which the
    // assertion turns into a test failure. It has to stand before the first write call.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One bit per pixel, rounded up to whole bytes: a width of 20000 gives (20000 + 7) / 8 = 2500
    // bytes. This one row is written again for each line of the picture.
    std::vector<uint8_t> row((width + 7) / 8, 0);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // png_init_io only lends the stream to libpng, so destroying the write struct does not close
    // it. Closing comes last because png_write_end still writes through it.
    std::fclose(f);
  }

  fs::path dir_;
  std::string out_, err_;
};

TEST_F(CardscanTest, PhotosThatCannotBeReadAreUsageErrors) {
  ASSERT_TRUE(testsupport::WriteFileBytes(Path("empty.jpg"), {}));
  ASSERT_TRUE(testsupport::WriteFileBytes(Path("text.jpg"), {'h', 'e', 'l', 'l', 'o'}));
  std::vector<uint8_t> jpeg;
  std::vector<uint8_t> pixels(2048 * 1536 * 3, 128);
  ASSERT_TRUE(testsupport::EncodeJpeg(pixels.data(), 2048, 1536, 3, 90, &jpeg));
  // The first third still starts with the JPEG signature, so this file differs from text.jpg: it
  // looks like a JPEG and can only go wrong further on in the decoding.
  jpeg.resize(jpeg.size() / 3);  // cut short
  ASSERT_TRUE(testsupport::WriteFileBytes(Path("truncated.jpg"), jpeg));
  const uint8_t one[3] = {255, 255, 255};
  ASSERT_TRUE(testsupport::WritePng(Path("one.png"), one, 1, 1, 3));
  WriteHugePng(Path("huge.png"), 20000, 20000);
  // A folder with a photo's extension: the name ends like the others, yet the message wanted is
  // about the kind of file.
  fs::create_directories(Path("folder.jpg"));
  const std::string unreadable = Path("unreadable.jpg");
  ASSERT_TRUE(testsupport::WriteFileBytes(unreadable, {0xFF, 0xD8, 0xFF}));
  fs::permissions(unreadable, fs::perms::none);
  const bool canStillRead = access(unreadable.c_str(), R_OK) == 0;  // as root

  struct Case {
    const char* name;
    std::string path;
    const char* message;
  };
  const std::vector<Case> kCases = {
      {"missing file", Path("missing.jpg"), "no such file"},
      {"empty file", Path("empty.jpg"), "empty"},
      {"not an image", Path("text.jpg"), "not a JPEG or PNG"},
      {"truncated JPEG", Path("truncated.jpg"), "cannot read"},
      {"1 x 1 image", Path("one.png"), "too small: 1 x 1"},
      {"20000 x 20000 PNG", Path("huge.png"), "too large: 20000 x 20000"},
      {"a folder", Path("folder.jpg"), "not a regular file"},
      {"unreadable file", unreadable, "cannot read"},
  };
  for (const Case& c : kCases) {
    // Where the permission bits do not hold the process back, the three bytes could be read and
    // the case would no longer be about access, so it is left out.
    if (c.path == unreadable && canStillRead) continue;
    const int status = Run({c.path});
    // Status 2 falls through to the common checks below. Anything else must be exactly 1, so a
    // truncated photo reported as a success with 0 still fails.
    if (std::string(c.name) == "truncated JPEG" && status != 2) {
      // A truncated JPEG may decode with its missing rows grey: then it is a
      // photo without a card, which is not a usage error.
      EXPECT_EQ(status, 1) << c.name;
      continue;
    }
    EXPECT_EQ(status, 2) << c.name;
    // A usage error leaves standard output empty, whereas a photo without a card puts a JSON
    // object with an error member there.
    EXPECT_TRUE(out_.empty()) << c.name << ": " << out_;
    EXPECT_NE(err_.find("cardscan: "), std::string::npos) << c.name;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.name << ": " << err_;
  }
}

// None of the photos named here exists in the scratch folder, and the message wanted is about the
// arguments, not about a missing file.
TEST_F(CardscanTest, BadCommandLinesAreUsageErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  const Case kCases[] = {
      {"no photo", {}, "no photo given"},
      {"two photos", {"a.jpg", "b.jpg"}, "only one photo"},
      {"unknown option", {"--fast", "a.jpg"}, "unknown option --fast"},
      {"home without a folder", {"a.jpg", "--home"}, "--home needs a folder"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Run(c.args), 2) << c.name;
    EXPECT_TRUE(out_.empty()) << c.name;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.name << ": " << err_;
    EXPECT_NE(err_.find("usage: cardscan"), std::string::npos) << c.name;
  }
  // Help that was asked for is a success and goes to standard output; the same usage text after a
  // bad command line goes to the error stream.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.find("usage: cardscan"), std::string::npos);
}

TEST_F(CardscanTest, PhotoWithoutACardGivesAnErrorMember) {
  // The C++ standard fixes the sequence of mt19937, so seed 11 gives the same noise in each run.
  std::mt19937 rng(11);
  std::vector<uint8_t> table(2048 * 1536 * 3);
  for (size_t i = 0; i < table.size(); i += 3) {
    // The value lies between 90 and 109, so the subtractions below cannot wrap: 90 gives 90, 70,
    // 50 and 109 gives 109, 89, 69.
    const uint8_t v = static_cast<uint8_t>(90 + rng() % 20);
    table[i] = v;
    table[i + 1] = static_cast<uint8_t>(v - 20);
    table[i + 2] = static_cast<uint8_t>(v - 40);
  }
  ASSERT_TRUE(testsupport::WriteJpeg(Path("table.jpg"), table.data(), 2048, 1536, 3, 90));
  // The photo itself is readable, so the status is 1 and not the 2 of a usage error, and the
  // output can be parsed as JSON.
  EXPECT_EQ(Run({Path("table.jpg"), "--home", Path("home")}), 1);
  const nlohmann::json json = nlohmann::json::parse(out_);
  ASSERT_TRUE(json.contains("error"));
  EXPECT_TRUE(json["error"].is_string());
  EXPECT_FALSE(json.contains("fields"));
}

TEST_F(CardscanTest, SamplePhotoGivesJsonAndAnExitStatusOfZeroOrOne) {
  const std::string sample = std::string(CARD_SOURCE_DIR) + "/samples/card-1.jpg";
  const int status = Run({sample});
  // Both outcomes are accepted because the test pins the form of the output, not how well the
  // sample is read. The check comes before the parse, which throws on empty output.
  ASSERT_TRUE(status == 0 || status == 1) << err_;
  const nlohmann::json json = nlohmann::json::parse(out_);  // one JSON line, nothing else
  EXPECT_TRUE(json.contains("upsideDown"));
  if (status == 0) {
    ASSERT_TRUE(json.contains("fields"));
    for (const auto& [key, texts] : json["fields"].items()) {
      // std::stoi throws on a key that does not begin with a number, which GoogleTest also reports
      // as a failure.
      EXPECT_GE(std::stoi(key), 0);
      EXPECT_TRUE(texts.is_array());
    }
  } else {
    EXPECT_TRUE(json.contains("error"));
  }
}

// --save stores the card through the result screen's save: the row and its
// picture; the same photo again is a duplicate; a refused save stores no row.
TEST_F(CardscanTest, SaveStoresTheCardOnceThroughTheResultScreensSave) {
  const std::string sample = std::string(CARD_SOURCE_DIR) + "/samples/card-2.jpg";
  const std::string home = Path("home");
  const int status = Run({"--save", "--home", home, sample});
  // The DBOperation calls below run in the test itself and need the home that the command was
  // given; the last line of the test sets it back.
  platform::SetHomeDirectory(home);
  const nlohmann::json json = nlohmann::json::parse(out_);
  if (status == 0) {
    ASSERT_TRUE(json.contains("saved")) << out_;
    const std::string picName = json["saved"]["pic_name"];
    EXPECT_EQ(picName.size(), 13u);
    // pic_name carries no extension; the picture's file is that name with ".jpg" added, in
    // Documents under the home.
    EXPECT_TRUE(fs::exists(fs::path(home) / "Documents" / (picName + ".jpg")));
    const auto stored = app::DBOperation().getCardInfoById(json["saved"]["id"].get<std::int64_t>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pic_name, picName);
    EXPECT_EQ(Run({"--save", "--home", home, sample}), 1);
    EXPECT_EQ(nlohmann::json::parse(out_)["error"], "此名片已存在！");
    EXPECT_EQ(app::DBOperation().getCardList().size(), 1u);
  } else {
    ASSERT_EQ(status, 1) << err_;
    ASSERT_TRUE(json.contains("error"));
    EXPECT_TRUE(app::DBOperation().getCardList().empty());
  }
  platform::SetHomeDirectory({});
}

#ifdef CARDSCAN_BINARY
// The built command: exit statuses from the process, JSON alone on standard output.
TEST_F(CardscanTest, CommandReportsItsStatusAndKeepsStandardOutputClean) {
  ASSERT_TRUE(testsupport::WriteFileBytes(Path("empty.jpg"), {}));
  struct Case {
    std::string args;
    // A negative value is no exit status; it marks a case where 0 and 1 are both accepted.
    int status;
    bool jsonOut;
  };
  const std::string sample = std::string(CARD_SOURCE_DIR) + "/samples/card-1.jpg";
  const Case kCases[] = {
      {"'" + Path("empty.jpg") + "'", 2, false},
      {"", 2, false},
      {"'" + sample + "'", -1, true},  // 0 or 1
  };
  for (const Case& c : kCases) {
    const std::string outFile = Path("out.txt");
    // The single quotes keep a path with spaces in one piece, so no path here may contain a single
    // quote itself. Error output is dropped, which leaves the file with standard output alone.
    const std::string command = std::string("'") + CARDSCAN_BINARY + "' " + c.args + " >'" + outFile + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. WEXITSTATUS is meaningful only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    const int status = WEXITSTATUS(raw);
    if (c.status >= 0) EXPECT_EQ(status, c.status) << command;
    else EXPECT_TRUE(status == 0 || status == 1) << command;
    std::vector<uint8_t> bytes;
    testsupport::ReadFileBytes(outFile, &bytes);
    const std::string text(bytes.begin(), bytes.end());
    if (c.jsonOut) {
      // accept checks the whole text as a single JSON document, so a stray line before or after
      // the object fails the case.
      EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    } else {
      EXPECT_TRUE(text.empty()) << text;
    }
  }
}
#endif

}  // namespace
