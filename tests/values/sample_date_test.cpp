#include "values/date_support.h"
#include "vxbasekit/profile.h"
#include "vxhost/company_file.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/values/system_time.h"

namespace {

class SampleDate : public DateTest {
 protected:
  ~SampleDate() override { Host::CloseCompanyFile(); }
};

void OpenSample(const char* path, const Host::CompanyFileLayout& layout) {
  Host::CloseCompanyFile();
  Host::CreateCompanyFile(path, layout);
  Host::OpenCompanyFile(path, kOpenShared);
  ASSERT_TRUE(SystemIsOpen());
  PrefGetPrefHandle()->SetCurrentFileIsSample(true);
}

TEST_F(SampleDate, ASampleFileLivesOnItsOwnDate) {
  OpenSample("plain.vxw", {});
  EXPECT_EQ(GetSystemDate(), "2007-12-15"_d);
  OpenSample("dated.vxw", {.sampleDay = 5, .sampleMonth = 3, .sampleYear = 2031});
  EXPECT_EQ(GetSystemDate(), "2031-03-05"_d);
  EXPECT_EQ(GetVXSystemTime(), UtcInstant("2031-03-05"_d, 12));
  EXPECT_EQ(GetVXRealSystemTime(), UtcInstant("2026-12-20"_d, 12));

  const Support::EventRecorder log;
  OpenSample("damaged.vxw", {.sampleDay = 5, .sampleYear = 2031});
  GetSystemDate();
  EXPECT_TRUE(log.Has("it must also have the sample month set."));

  Host::CloseCompanyFile();
  EXPECT_EQ(GetSystemDate(), "2026-12-20"_d);
}

TEST_F(SampleDate, TheIniFileOverridesTheSampleDateForGood) {
  for (const char* date : {"20100704", "20200101"}) {
    ASSERT_TRUE(_UtilWritePrivateProfileString("debugging", "SampleSystemDateYYYYMMDD", date,
                                               GetVXDataIniFileName()));
    OpenSample(date, {.sampleDay = 5, .sampleMonth = 3, .sampleYear = 2031});
    EXPECT_EQ(GetSystemDate(), "2010-07-04"_d);
  }
}

}  // namespace
