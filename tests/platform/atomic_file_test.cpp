/*
 * Exercises WriteFileAtomically through what is left on disk: contents, permission bits and the
 * temporary beside the target, whose name is the target's plus .tmp. Each test gets its own folder
 * from the fixture, so it can plant a stale temporary or an obstacle there. Successful and failing
 * writes are both followed by a look for leftovers.
 */
#include "platform/foundation/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestDirectory("atomic_file_test");
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  static unsigned Mode(const std::filesystem::path& path) {
    // Gives 0 when stat fails, so a missing file cannot pass for one with mode 0600.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
  }

  std::filesystem::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
  const std::filesystem::path path = dir_ / "store.json";
  const std::string first = "a longer first version";
  const std::string second = "short";
  ASSERT_TRUE(WriteFileAtomically(path.string(), first.data(), first.size()));
  // The second text is shorter on purpose: 5 bytes written over the old 22 without truncation
  // would read "shortger first version".
  ASSERT_TRUE(WriteFileAtomically(path.string(), second.data(), second.size()));
  EXPECT_EQ(Read(path), second);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(AtomicFileTest, EmptyContentsMakeAnEmptyFile) {
  const std::filesystem::path path = dir_ / "empty";
  ASSERT_TRUE(WriteFileAtomically(path.string(), nullptr, 0));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(AtomicFileTest, OwnOnlyFilesAreForcedToTheirModeOverAStaleTemporary) {
  const std::filesystem::path path = dir_ / "items.json";
  {
    // The inner scope closes the stream, so the stale bytes are on disk before the write under
    // test begins.
    std::ofstream stale(path.string() + ".tmp");
    stale << "left over";
  }
  ::chmod((path.string() + ".tmp").c_str(), 0666);
  const std::string text = "{}";
  // A creation mode has no effect on a file that already exists, so a temporary reused as it
  // stands would carry its 0666 over to the target.
  ASSERT_TRUE(WriteFileAtomically(path.string(), text.data(), text.size(), {.mode = 0600, .ownOnly = true}));
  EXPECT_EQ(Read(path), text);
  EXPECT_EQ(Mode(path), 0600u);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
  const std::filesystem::path path = dir_ / "kept";
  const std::string old = "old";
  ASSERT_TRUE(WriteFileAtomically(path.string(), old.data(), old.size()));
  const std::string missing = (dir_ / "no-such-folder" / "file").string();
  EXPECT_FALSE(WriteFileAtomically(missing, old.data(), old.size()));
  // A folder in the target's place makes the rename fail after the write.
  std::filesystem::create_directories(dir_ / "folder");
  std::ofstream((dir_ / "folder" / "inside").string()) << "x";
  EXPECT_FALSE(WriteFileAtomically((dir_ / "folder").string(), old.data(), old.size()));
  // Here the temporary had already been written, so the failure path has to remove it.
  EXPECT_FALSE(std::filesystem::exists((dir_ / "folder").string() + ".tmp"));
  EXPECT_EQ(Read(path), old);
}

}  // namespace
}  // namespace platform
