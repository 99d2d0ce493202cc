#include "vxtools/config/registry_profile.h"

#include "installation.h"
#include "support/recorders.h"

namespace {

const std::string kDefault = kDefaultProfileKeyPath;

TEST(RegistryProfile, ReadsGiveValuesDefaultsOrZero) {
  Support::EventRecorder log;
  CVXRegistryKey profile(HKEY_LOCAL_MACHINE, "Maker\\Program");
  char buffer[6];
  EXPECT_EQ(profile.GetProfileIntA("s", "n", 42), 42u);
  EXPECT_EQ(profile.GetProfileStringA("s", "t", "a long default", buffer, sizeof buffer), sizeof buffer);
  EXPECT_STREQ(buffer, "a lon");
  EXPECT_FALSE(KeyExists("Maker"));

  ASSERT_TRUE(profile.WriteProfileInt("s", "n", -1));
  ASSERT_TRUE(profile.WriteProfileStringA("s", "t", "text"));
  EXPECT_EQ(profile.GetProfileIntA("s", "n", 42), 0xFFFFFFFF);
  EXPECT_EQ(profile.GetProfileStringA("s", "t", "", buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "text");
  EXPECT_EQ(profile.GetProfileStringA("s", "t", nullptr, buffer, 4), 4u);
  EXPECT_STREQ(buffer, "");
  PutBytes("Maker\\Program\\s", "bare", REG_SZ, "abc");
  EXPECT_EQ(profile.GetProfileStringA("s", "bare", "", buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_TRUE(log.events.empty());

  PutBytes("Maker\\Program\\s", "short", REG_DWORD, "ab");
  EXPECT_EQ(profile.GetProfileIntA("s", "t", 42), 0u);
  EXPECT_EQ(profile.GetProfileIntA("s", "short", 42), 0u);
  EXPECT_EQ(profile.GetProfileStringA("s", "n", "", buffer, sizeof buffer), 0u);
  EXPECT_EQ(profile.GetProfileIntA(nullptr, "n", 42), 0u);
  EXPECT_FALSE(profile.WriteProfileInt("s", nullptr, 1));
  for (const char* check : {"dwType == REG_DWORD", "dwCount == Sizeof(dwValue)", "dwType == REG_SZ",
                            "lpszSection != NULL", "lpszEntry != NULL"}) {
    EXPECT_TRUE(log.HasFailedCheck(check)) << check;
  }
}

TEST(RegistryProfile, NullDeletesAnEntryOrASection) {
  CVXRegistryKey profile(HKEY_LOCAL_MACHINE);
  profile.WriteProfileInt("s", "a", 1);
  profile.WriteProfileInt("s", "b", 2);
  profile.WriteProfileInt("s\\below", "c", 3);
  EXPECT_TRUE(profile.WriteProfileStringA("s", "a", nullptr));
  EXPECT_FALSE(profile.WriteProfileStringA("s", "a", nullptr));
  EXPECT_FALSE(profile.WriteProfileStringA("s", nullptr, nullptr));
  EXPECT_EQ(profile.GetProfileIntA("s", "b", 0), 2u);
  EXPECT_TRUE(profile.WriteProfileStringA("s\\below", nullptr, "ignored"));
  EXPECT_TRUE(profile.WriteProfileStringA("s", nullptr, nullptr));
  EXPECT_FALSE(KeyExists(kDefault + "\\s"));
}

TEST(RegistryProfile, ShortcutsFollowTheLastSectionAndNeverCutAName) {
  const std::string section(200, 's'), entry(200, 'e');
  CVXRegistryKey profile(HKEY_LOCAL_MACHINE, section.c_str(), entry.c_str());
  ASSERT_TRUE(profile.WriteProfileInt(1));
  EXPECT_TRUE(KeyExists(kDefault + '\\' + section));
  profile.WriteProfileInt("other", entry.c_str(), 2);
  EXPECT_EQ(profile.GetProfileIntA(0), 2u);
  EXPECT_FALSE(profile.WriteProfileInt(std::string(256, 's').c_str(), "e", 3));
}

TEST(RegistryProfile, ARefusedObjectWritesNowhere) {
  Support::EventRecorder log;
  CVXRegistryKey badRoot(HKEY_CURRENT_CONFIG), noSection(HKEY_USERS, nullptr, "e"),
      noEntry(HKEY_USERS, "s", nullptr), noPath(HKEY_USERS, nullptr);
  for (CVXRegistryKey* profile : {&badRoot, &noSection, &noEntry, &noPath}) {
    EXPECT_FALSE(profile->WriteProfileInt("s", "e", 1));
    EXPECT_EQ(profile->GetProfileIntA(7), 7u);
  }
  EXPECT_EQ(log.Count("Unknown Registry key"), 2);
  EXPECT_EQ(log.Count("Unknown Registry section"), 1);
  EXPECT_EQ(log.Count("Unknown Registry entry"), 1);
}

TEST(RegistryProfile, TheOldLayoutHasAKeyForEachEntry) {
  Support::EventRecorder log;
  PutBytes(kDefault + "\\A\\B", "", REG_SZ, {"old", 4}, HKEY_CLASSES_ROOT);
  CVX16BitRegistryKey profile("A", "B");
  char buffer[8];
  for (int i = 0; i < 300; ++i) ASSERT_EQ(profile.GetProfileStringA("", buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "old");

  EXPECT_TRUE(profile.WriteProfileInt("A", "C", 5));
  EXPECT_EQ(CVXRegistryKey(HKEY_CLASSES_ROOT).GetProfileIntA("A\\C", "", 0), 5u);
  EXPECT_TRUE(profile.WriteProfileStringA("A", "C", nullptr));
  EXPECT_EQ(CVX16BitRegistryKey(nullptr).GetProfileIntA("A", "C", 9), 9u);
  EXPECT_TRUE(log.events.empty());

  EXPECT_FALSE(profile.WriteProfileStringA("A", nullptr, nullptr));
  EXPECT_TRUE(log.HasFailedCheck("lpszEntry != NULL"));
}

}  // namespace
