/*
 * Checks the preference store by way of its file: what one instance sets, another opened later
 * with the same path and secret must read back. Setters write the file at once, so the inner
 * scopes only end one store's life before the next is opened. Many tests also capture the log,
 * because how often a problem is reported, and which words stay out of the report, is part of what
 * they check. Files with damaged contents count as absent and are replaced, while files that
 * cannot be read are left alone and the store works from memory.
 */
#include "engine/storage/preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::FileNamesIn;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

constexpr const char* kSecret = "correct horse battery staple";
// Seals a file that a store opened with kSecret must fail to open.
constexpr const char* kOtherSecret = "another secret entirely";

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.Path() / "prefs.dat"; }
  // Each call builds a new store, so the file is the only thing that carries values from one to
  // the next.
  PreferenceStore Open(const char* secret = kSecret) const {
    return PreferenceStore(File(), secret);
  }

  testing_support::TempFolder folder_;
};

// --- Round trips ---

TEST_F(PreferenceStoreTest, EveryTypeReadsBackAfterReopen) {
  // The length is passed because construction from a bare pointer would stop at the first nul and
  // keep only "nul". The 26 bytes are the 25 written out and the literal's closing nul, so the
  // value ends in a nul as well.
  const std::string bytes("nul\0 and \xff\xfe invalid UTF-8", 26);
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("int.min", INT_MIN);
    prefs.SetInt("int.max", INT_MAX);
    prefs.SetInt("int.zero", 0);
    prefs.SetFloat("float.pi", 3.14159274f);
    prefs.SetFloat("float.negative_zero", -0.f);
    prefs.SetFloat("float.denormal", std::numeric_limits<float>::denorm_min());
    prefs.SetFloat("float.infinity", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    // A whole number must come back as a float and not be taken for an int.
    prefs.SetFloat("float.whole", 2.f);
    prefs.SetBool("bool.true", true);
    prefs.SetBool("bool.false", false);
    prefs.SetString("string.empty", "");
    prefs.SetString("string.unicode", "Zoë 🐚");
    prefs.SetString("string.bytes", bytes);
    prefs.SetString(bytes, "a key of raw bytes");
    // The empty string is a valid key.
    prefs.SetInt("", 5);
  }
  // Where a fallback is passed it differs from the stored value, so a lost key cannot pass for a
  // correct read.
  const PreferenceStore prefs = Open();
  EXPECT_EQ(prefs.GetInt("int.min", 1), INT_MIN);
  EXPECT_EQ(prefs.GetInt("int.max", 1), INT_MAX);
  EXPECT_EQ(prefs.GetInt("int.zero", 1), 0);
  EXPECT_EQ(prefs.GetFloat("float.pi"), 3.14159274f);
  // -0.f == 0.f is true, so only comparing the bits shows that the sign survived.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("float.negative_zero", 1.f)),
            std::bit_cast<std::uint32_t>(-0.f));
  EXPECT_EQ(prefs.GetFloat("float.denormal"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs.GetFloat("float.infinity"), -std::numeric_limits<float>::infinity());
  // NaN is not equal even to itself, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(prefs.GetFloat("float.nan")));
  EXPECT_EQ(prefs.GetFloat("float.whole"), 2.f);
  EXPECT_TRUE(prefs.GetBool("bool.true", false));
  EXPECT_FALSE(prefs.GetBool("bool.false", true));
  EXPECT_TRUE(prefs.HasKey("string.empty"));
  EXPECT_EQ(prefs.GetString("string.empty", "default"), "");
  EXPECT_EQ(prefs.GetString("string.unicode"), "Zoë 🐚");
  EXPECT_EQ(prefs.GetString("string.bytes"), bytes);
  EXPECT_EQ(prefs.GetString(bytes), "a key of raw bytes");
  EXPECT_EQ(prefs.GetInt("", 1), 5);
}

// No file exists yet, as on a first run, and that must not be reported as a problem.
TEST_F(PreferenceStoreTest, MissingKeysAnswerTheDefaultWithoutAnyReport) {
  ScopedLogCapture log;
  const PreferenceStore prefs = Open();
  EXPECT_FALSE(prefs.HasKey("volume"));
  EXPECT_EQ(prefs.GetInt("volume", 7), 7);
  EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_TRUE(prefs.GetBool("volume", true));
  EXPECT_EQ(prefs.GetString("volume", "loud"), "loud");
  EXPECT_EQ(log.Text(), "");
}

// --- Types ---

// One key per type, with values another type could be mistaken for (1 for true, 2.0 for 2).
void ExpectEachKeyAnswersOnlyItsOwnType(const PreferenceStore& prefs) {
  // Asking for another type neither converts nor fails. The int 1 read as a bool gives the
  // fallback false, and read as a float gives -1.
  EXPECT_EQ(prefs.GetInt("int", -1), 1);
  EXPECT_EQ(prefs.GetFloat("int", -1.f), -1.f);
  EXPECT_FALSE(prefs.GetBool("int", false));
  EXPECT_EQ(prefs.GetString("int", "default"), "default");

  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetFloat("float", -1.f), 2.f);
  EXPECT_FALSE(prefs.GetBool("float", false));
  EXPECT_EQ(prefs.GetString("float", "default"), "default");

  EXPECT_EQ(prefs.GetInt("bool", -1), -1);
  EXPECT_EQ(prefs.GetFloat("bool", -1.f), -1.f);
  EXPECT_TRUE(prefs.GetBool("bool", false));
  EXPECT_EQ(prefs.GetString("bool", "default"), "default");

  EXPECT_EQ(prefs.GetInt("string", -1), -1);
  EXPECT_EQ(prefs.GetFloat("string", -1.f), -1.f);
  EXPECT_FALSE(prefs.GetBool("string", false));
  // The text "3" is a string only: the int read above answers -1 and not 3.
  EXPECT_EQ(prefs.GetString("string", "default"), "3");
}

// The first pass checks the types held in memory, the second that the file keeps 1, 2.0 and true
// apart.
TEST_F(PreferenceStoreTest, WrongTypeAnswersTheDefaultBeforeAndAfterReopen) {
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("int", 1);
    prefs.SetFloat("float", 2.f);
    prefs.SetBool("bool", true);
    prefs.SetString("string", "3");
    SCOPED_TRACE("in memory");
    ExpectEachKeyAnswersOnlyItsOwnType(prefs);
  }
  SCOPED_TRACE("reopened");
  ExpectEachKeyAnswersOnlyItsOwnType(Open());
}

// A key holds one value in all, not one for each type, so the int must be gone once the string is
// set.
TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("name", 12);
    prefs.SetString("name", "Ada");
  }
  const PreferenceStore prefs = Open();
  EXPECT_EQ(prefs.GetInt("name", -1), -1);
  EXPECT_EQ(prefs.GetString("name"), "Ada");
}

// --- Deleting ---

TEST_F(PreferenceStoreTest, DeletionsPersist) {
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("best", 10);
    prefs.SetBool("muted", true);
    prefs.DeleteKey("best");
    // Deleting a key that was never set must do no harm to the others.
    prefs.DeleteKey("never set");
    EXPECT_FALSE(prefs.HasKey("best"));
  }
  {
    PreferenceStore prefs = Open();
    EXPECT_FALSE(prefs.HasKey("best"));
    EXPECT_TRUE(prefs.GetBool("muted"));
    prefs.DeleteAll();
  }
  EXPECT_FALSE(Open().HasKey("muted"));
}

// --- The file ---

TEST_F(PreferenceStoreTest, CreatesAMissingFolder) {
  const std::filesystem::path file = folder_.Path() / "save" / "profile" / "prefs.dat";
  // The temporary store is gone at the end of this statement, so the next line can only read from
  // the file.
  PreferenceStore(file, kSecret).SetInt("best", 3);
  EXPECT_EQ(PreferenceStore(file, kSecret).GetInt("best"), 3);
}

// The key's name has to be hidden as well as its value.
TEST_F(PreferenceStoreTest, FileHoldsNoPlainText) {
  Open().SetString("favourite_shell_key", "PLAINTEXT-CANARY");
  const std::string bytes = ReadBytes(File());
  ASSERT_FALSE(bytes.empty());
  EXPECT_THAT(bytes, Not(HasSubstr("favourite_shell_key")));
  EXPECT_THAT(bytes, Not(HasSubstr("PLAINTEXT-CANARY")));
  EXPECT_THAT(bytes, Not(HasSubstr(kSecret)));
}

TEST_F(PreferenceStoreTest, EachSaveUsesAFreshNonce) {
  PreferenceStore prefs = Open();
  prefs.SetInt("best", 1);
  const std::string first = ReadBytes(File());
  // Setting the same value again must still save. The contents are equally long, so the sizes
  // match, but a new nonce changes the bytes; a store that skipped unchanged values would fail
  // here.
  prefs.SetInt("best", 1);
  const std::string second = ReadBytes(File());
  EXPECT_EQ(first.size(), second.size());
  EXPECT_NE(first, second);
  EXPECT_EQ(Open().GetInt("best"), 1);
}

TEST_F(PreferenceStoreTest, CrashWhileSavingKeepsThePreviousSave) {
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("best", 1);
    // Cuts every write short after 10 bytes, before the rename, until the end of this scope. The
    // file of the first save therefore stays in place.
    ScopedWriteCrashForTesting crash(10);
    prefs.SetInt("best", 2);
    EXPECT_EQ(prefs.GetInt("best"), 2);  // still held in memory
  }
  ScopedLogCapture log;
  PreferenceStore prefs = Open();
  EXPECT_EQ(prefs.GetInt("best"), 1);
  EXPECT_EQ(log.Text(), "");  // the leftover temporary file is not read
  // A completed save also clears away the temporary file that the crash left.
  prefs.SetInt("best", 3);
  EXPECT_THAT(FileNamesIn(folder_.Path()), ElementsAre("prefs.dat"));
  EXPECT_EQ(Open().GetInt("best"), 3);
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndTheValueStillHolds) {
  const std::filesystem::path blocker = folder_.Path() / "blocker";
  // A plain file stands where the parent folder should be, so the folder cannot be created and the
  // save fails.
  WriteBytes(blocker, "a file where the folder should be");
  const std::filesystem::path file = blocker / "prefs.dat";
  ScopedLogCapture log;
  PreferenceStore prefs(file, kSecret);
  prefs.SetInt("best_score", 9);
  EXPECT_EQ(prefs.GetInt("best_score"), 9);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  // The report may say that saving failed, but must name neither the key nor the secret.
  EXPECT_THAT(log.Text(), Not(HasSubstr("best_score")));
  EXPECT_THAT(log.Text(), Not(HasSubstr(kSecret)));

  // Once the way is clear, the next save writes everything held so far.
  std::filesystem::remove(blocker);
  // A save writes all the values held and not just the changed one, which is how best_score
  // reaches the file now.
  prefs.SetBool("muted", true);
  const PreferenceStore reopened(file, kSecret);
  EXPECT_EQ(reopened.GetInt("best_score"), 9);
  EXPECT_TRUE(reopened.GetBool("muted"));
}

// With no secret there is nothing to seal a file with, so the store keeps values in memory, logs
// one error and creates no file.
TEST_F(PreferenceStoreTest, EmptySecretIsRefusedAndNothingIsSaved) {
  ScopedLogCapture log;
  PreferenceStore prefs(File(), "");
  prefs.SetInt("best", 4);
  EXPECT_EQ(prefs.GetInt("best"), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// --- Unreadable files ---

struct Damage {
  // Also used as the test's name, so only letters, digits and underscores will do.
  const char* name;
  // Runs on a valid saved file, after the store that wrote it has closed and before the next one
  // opens.
  std::function<void(const std::filesystem::path&)> apply;
};
// The test's name in place of the case's raw bytes.
void PrintTo(const Damage& c, std::ostream* os) {
  *os << c.name;
}

// Wraps an edit of the file's bytes as a Damage. The edit is captured by value because the lambda
// runs long after this call has returned.
Damage EditBytes(const char* name, std::function<void(std::string&)> edit) {
  return {name, [edit](const std::filesystem::path& file) {
            std::string bytes = ReadBytes(file);
            edit(bytes);
            WriteBytes(file, bytes);
          }};
}

// A file sealed under kSecret, laid out as the store lays it out, whose values are the CBOR
// `plain`.
Damage SealedValues(const char* name, std::string plain) {
  return {name, [plain](const std::filesystem::path& file) {
            const auto bytes = [](std::string& text) {
              return reinterpret_cast<unsigned char*>(text.data());
            };
            // `plain` is const inside this lambda, while the helper above takes a string it could
            // change, so a copy is passed.
            std::string copy = plain;
            // A constant nonce will do here: it only has to match the one written in front of the
            // box.
            std::string nonce(crypto_secretbox_NONCEBYTES, '\x07');
            // The sealed box is longer than its contents by the authentication code, so 5 bytes of
            // values need 5 + 16 = 21.
            std::string box(crypto_secretbox_MACBYTES + plain.size(), '\0');
            crypto_secretbox_easy(bytes(box), bytes(copy), copy.size(), bytes(nonce),
                                  PreferenceKeyFromSecret(kSecret).data());
            WriteBytes(file, "SGPF\x01" + nonce + box);
          }};
}

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<Damage> {};

TEST_P(PreferenceStoreDamageTest, ReadsAsAbsentIsReportedOnceAndIsReplacedOnTheNextWrite) {
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("best_score", 42);
    prefs.SetString("player_name", "Ada");
  }
  // The damage is done before the log capture starts, so the counts below cover only the stores
  // opened afterwards.
  GetParam().apply(File());

  ScopedLogCapture log;
  {
    PreferenceStore prefs = Open();
    EXPECT_FALSE(prefs.HasKey("best_score"));
    EXPECT_EQ(prefs.GetInt("best_score", -1), -1);
    EXPECT_EQ(prefs.GetString("player_name", "nobody"), "nobody");
    // One warning for three reads: the report belongs to opening the file, not to each lookup.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Neither keys, values nor secrets may reach the log, even when the file makes no sense.
    for (const char* secretText : {"best_score", "player_name", "Ada", kSecret, kOtherSecret}) {
      EXPECT_THAT(log.Text(), Not(HasSubstr(secretText)));
    }
    // This save replaces the damaged file, so the values set before the damage are gone for good.
    prefs.SetInt("fresh", 7);
  }
  // The same capture is still running, so the single warning expected below is the one from the
  // first open.
  const PreferenceStore reopened = Open();
  EXPECT_EQ(reopened.GetInt("fresh"), 7);
  EXPECT_FALSE(reopened.HasKey("best_score"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // the replacement reads cleanly
}

// The file starts with a 4-byte magic, then the format version byte, then the nonce.
INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreDamageTest,
                         ::testing::Values(
                             EditBytes("Empty", [](std::string& b) { b.clear(); }),
                             EditBytes("CutInsideTheHeader", [](std::string& b) { b.resize(3); }),
                             EditBytes("CutAfterTheNonce",
                                       [](std::string& b) { b.resize(5 + 24); }),
                             EditBytes("CutToHalf", [](std::string& b) { b.resize(b.size() / 2); }),
                             EditBytes("LastByteMissing", [](std::string& b) { b.pop_back(); }),
                             EditBytes("ByteAppended", [](std::string& b) { b.push_back('x'); }),
                             EditBytes("MagicFlipped", [](std::string& b) { b[0] ^= 1; }),
                             EditBytes("UnknownVersion", [](std::string& b) { b[4] = 2; }),
                             EditBytes("NonceFlipped", [](std::string& b) { b[5] ^= 1; }),
                             EditBytes("SealedByteFlipped",
                                       [](std::string& b) { b[b.size() - 3] ^= 0x40; }),
                             EditBytes("Garbage", [](std::string& b) { b = "best_score=999999"; }),
                             EditBytes("LargerThanAnyPreferencesFile",
                                       [](std::string& b) {
                                         // One byte over the limit, the smallest size that must be
                                         // refused for its length.
                                         b.resize(PreferenceStore::kMaxFileBytes + 1, 'x');
                                       }),
                             // Sealed under the right key, so only the values inside are wrong: a
                             // list where a value should be, then one nested a hundred thousand
                             // deep, which a recursive reader would follow until the stack ran out.
                             SealedValues("NestedValue", std::string("\xa1\x61"
                                                                     "a\x81\x01",
                                                                     5)),
                             SealedValues("DeeplyNestedValue", std::string("\xa1\x61"
                                                                           "a") +
                                                                   std::string(100'000, '\x81') +
                                                                   "\x01"),
                             SealedValues("NotAMap", std::string("\x01", 1)),
                             Damage{"SealedUnderAnotherSecret",
                                    [](const std::filesystem::path& file) {
                                      ScopedLogCapture
                                          quiet;  // this store reports the file it cannot open
                                      // This store cannot open the file sealed under kSecret, so
                                      // its save replaces it with one that is well formed but
                                      // sealed under the other secret.
                                      PreferenceStore(file, kOtherSecret)
                                          .SetInt("best_score", 999999);
                                    }}),
                         [](const ::testing::TestParamInfo<Damage>& damage) {
                           return std::string(damage.param.name);
                         });

// --- Files that are there but cannot be read ---

// Each may hold the player's values: it is left as it is, and the store runs in memory for the
// run, saying so once however often it is changed.
void ExpectKeptInMemoryAndUntouched(const std::filesystem::path& file) {
  ScopedLogCapture log;
  PreferenceStore prefs(file, kSecret);
  // Two changes are made so that a warning repeated on each save would push the count above one.
  prefs.SetInt("best_score", 5);
  prefs.SetBool("muted", true);
  EXPECT_EQ(prefs.GetInt("best_score"), 5);
  EXPECT_TRUE(prefs.GetBool("muted"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
  EXPECT_THAT(log.Text(), HasSubstr("memory"));
}

TEST_F(PreferenceStoreTest, SpecialFilesInThePlaceOfTheFileAreLeftAlone) {
  const std::filesystem::path folder = folder_.Path() / "folder";
  std::filesystem::create_directories(folder / "inside");
  ExpectKeptInMemoryAndUntouched(folder);
  // The folder's contents must survive, so the store may not clear the path to make room for its
  // file.
  EXPECT_THAT(FileNamesIn(folder), ElementsAre("inside"));

  const std::filesystem::path fifo = folder_.Path() / "fifo";
  // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
  // opened the path would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ExpectKeptInMemoryAndUntouched(fifo);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  const std::filesystem::path link = folder_.Path() / "endless";
  // /dev/zero never reaches an end, so a store that read until end of file would never return.
  std::filesystem::create_symlink("/dev/zero", link);
  ExpectKeptInMemoryAndUntouched(link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A file the player cannot read (another user's, or its permissions changed) in a folder they
// can write. Run as an unprivileged user, since permissions do not stop the superuser.
TEST_F(PreferenceStoreTest, FileThatCannotBeReadIsNeverWrittenOver) {
  {
    PreferenceStore prefs = Open();
    prefs.SetInt("best_score", 4200);
  }
  // Read while the permissions still allow it, to compare with at the end.
  const std::string before = ReadBytes(File());
  const bool superuser = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (superuser) {
    // Only the folder changes hands. Replacing a file by rename needs write permission on the
    // folder and not on the file, so the unprivileged user could overwrite it, and only the
    // store's own restraint prevents that.
    ASSERT_EQ(::chown(folder_.Path().c_str(), kNobody, kNobody), 0);
  }
  std::filesystem::permissions(File(), std::filesystem::perms::none);

  // Giving up superuser rights cannot be undone, so that happens in a child process. An ordinary
  // user needs no child: `child` is then 0 and the checks run in this very process.
  const pid_t child = superuser ? ::fork() : 0;
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, because after setuid the process no longer has the right to
    // change it. Exit code 2 tells a failed switch from failed expectations, which give 1.
    if (superuser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
    ExpectKeptInMemoryAndUntouched(File());
    // The forked child must end here, or it would go on to run the rest of the tests a second
    // time. Its failures are recorded only in its own memory, so the exit code carries them to the
    // parent.
    if (superuser) std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  } else {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Access has to be restored before the file can be read back for the comparison.
  std::filesystem::permissions(
      File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_THAT(FileNamesIn(folder_.Path()), ElementsAre("prefs.dat"));
  EXPECT_EQ(Open().GetInt("best_score"), 4200);
}

}  // namespace
}  // namespace engine
