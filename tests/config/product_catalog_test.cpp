#include "vxtools/config/product_catalog.h"

#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/product_files.h"
#include "vxbasekit/config_values.h"
#include "vxhost/publisher.h"
#include "vxtools/config/edition_file.h"
#include "vxtools/config/stratum.h"

namespace {

using Support::WriteProtectedFile;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsNull;
using testing::StrEq;

const std::string kCatalog =
    "ignored [[Format Info]]Writer=x|FormatVersion= 1|[[Unknown Section]]anything"
    "[[Product Caption]]1=Sorrelmark Pro|2=a=b|3=Wages|4=unpaired|"
    "[[Product Name]]1=pro29|2=top|3=wages|"
    "[[Product Version]]1=29|2=19|3=x|"
    "[[Product Licenses]]1=3|2= 30|3=-1|"
    "[[Product Add-On]]1=0|2=2|3=1|"
    "[[Product Group]]1=100|2=101|3=100|"
    "[[Attribute Caption]]0=Trial|1=Upgrade|[[Attribute Name]]0=t|1=u|"
    "[[Channel Caption]]\n[[Channel Name]]0=shop|"
    "[[Country Caption]]0=C\xF4te|[[Country Name]]0=ci|"
    "[[Group List]]100=pro|101=corvane|102=payroll|"
    "[[Meta Data]]Product=7|Attribute=6|Channel=5|Country=8|Other=9|Group=4|Version=29.01|";

std::string With(std::string_view from, std::string_view to) {
  return std::string(kCatalog).replace(kCatalog.find(from), from.size(), to);
}

bool Loads(std::string_view text) {
  WriteProtectedFile("vxcatalog.dat", text);
  GetProductInfoCatalog(nullptr, false, /*reload=*/true);
  return IsProductInfoLoaded();
}

const ProductInfoCatalog& Catalog() { return *GetProductInfoCatalog(nullptr, false, false); }

TEST(ProductCatalog, ReadsEveryTable) {
  ASSERT_TRUE(Loads(kCatalog));
  const ProductInfoCatalog& catalog = Catalog();
  EXPECT_THAT(catalog.products,
              FieldsAre(StrEq("Product"), 7,
                        ElementsAre(FieldsAre("pro29", "Sorrelmark Pro", 1, 3, 29, 100, false, "standard"),
                                    FieldsAre("top", "a=b", 2, 30, 19, 101, false, "corvane"),
                                    FieldsAre("wages", "Wages", 3, -1, 0, 100, true, "standard"))));
  EXPECT_THAT(catalog.groups, FieldsAre(StrEq("Group"), 4,
                                        ElementsAre(FieldsAre(100, "pro", ElementsAre(3, 1)),
                                                    FieldsAre(101, "corvane", ElementsAre(2)),
                                                    FieldsAre(102, "payroll", ElementsAre()))));
  EXPECT_THAT(catalog.attributes,
              FieldsAre(StrEq("Attribute"), 6,
                        ElementsAre(FieldsAre("t", "Trial", 0), FieldsAre("u", "Upgrade", 1))));
  EXPECT_THAT(catalog.channels, FieldsAre(StrEq("Channel"), 5, ElementsAre()));
  EXPECT_THAT(catalog.countries, FieldsAre(StrEq("Country"), 8, ElementsAre(FieldsAre("ci", "C\xF4te", 0))));
  EXPECT_EQ(catalog.version, "29.01");
  EXPECT_THAT(catalog.groupNames, ElementsAre(StrEq("pro"), StrEq("corvane"), StrEq("payroll"), IsNull()));
}

TEST(ProductCatalog, KnowsOnlyTheIndexedFlavors) {
  ASSERT_TRUE(Loads(With("Group=4", "Group=2")));
  EXPECT_TRUE(Catalog().HasFlavor("CorVane"));
  for (const char* flavor : {"payroll", "pr", ""}) EXPECT_FALSE(Catalog().HasFlavor(flavor)) << flavor;
}

TEST(ProductCatalog, RefusesEveryViolation) {
  const std::pair<std::string, std::string> kChanges[] = {
      {"[[Format Info]]", "[[format info]]"},
      {"FormatVersion= 1", "FormatVersion=2"},
      {"Writer=x|FormatVersion= 1|[[Unknown Section]]anything", ""},
      {"|[[Unknown Section]]anything", ""},
      {"FormatVersion= 1|", ""},
      {"[[Channel Caption]]\n[[Channel Name]]", "[[Channel Name]][[Channel Caption]]"},
      {"[[Country Name]]", ""},
      {"100=pro|101=corvane|102=payroll|", "101=pro|102=corvane|"},
      {"102=payroll", "103=payroll"},
      {"102=payroll|", "102=payroll"},
      {"102=payroll|", "102|"},
      {"2=top", "02=top"},
      {"3=100|", "3=103|"},
      {"0=C\xF4te|[[Country Name]]0=", "1=C\xF4te|[[Country Name]]1="},
      {"1=u|", "2=u|"},
      {"Group=4", "Group=0"},
      {"Group=4|", ""},
      {"29.01|", "29.012|"},
      {"29.01|", "29.01|\n"},
  };
  for (const auto& [from, to] : kChanges) {
    ASSERT_TRUE(Loads(kCatalog));
    EXPECT_FALSE(Loads(With(from, to))) << from << " -> " << to;
  }
}

TEST(ProductCatalog, HoldsFieldsRowsAndPathsToTheirLimits) {
  const std::pair<const char*, size_t> kFields[] = {
      {"pro29", 19}, {"Sorrelmark Pro", 255}, {"ci", 19}, {"Trial", 255}, {"payroll", 29}};
  for (const auto& [field, limit] : kFields) {
    EXPECT_TRUE(Loads(With(field, std::string(limit, 'x')))) << field;
    EXPECT_FALSE(Loads(With(field, std::string(limit + 1, 'x')))) << field;
  }
  EXPECT_FALSE(Loads(Host::CatalogText(std::vector<std::string>(101, "x"), 29)));
  EXPECT_TRUE(Loads(Host::CatalogText(std::vector<std::string>(100, "x"), 29)));

  ProductInfoCatalog catalog;
  EXPECT_TRUE(ReadProductInfoFile(&catalog, ("." + std::string(244, '/')).c_str(), false));
  EXPECT_FALSE(ReadProductInfoFile(&catalog, ("." + std::string(245, '/')).c_str(), false));
}

TEST(ProductCatalog, LoadsOnceAndTriesAgainAfterAFailure) {
  EXPECT_FALSE(GetProductInfoCatalog("a", false, false)->HasFlavor("pro"));
  EXPECT_FALSE(IsProductInfoLoaded());

  Support::InstallCatalog({"pro"}, "a");
  Support::InstallCatalog({"premier"}, "b");
  EXPECT_TRUE(GetProductInfoCatalog("a", false, false)->HasFlavor("pro"));
  EXPECT_TRUE(GetProductInfoCatalog("b", false, false)->HasFlavor("pro"));
  EXPECT_THAT(GetProductInfoCatalog("b/vxcatalog.dat", true, true)->groupNames,
              ElementsAre(StrEq("premier")));

  const ProductInfoCatalog* failed = GetProductInfoCatalog("c", false, true);
  EXPECT_FALSE(IsProductInfoLoaded());
  EXPECT_TRUE(failed->groups.rows.empty());
  EXPECT_EQ(failed->version, "29.0");
}

TEST(Stratum, GoesByTheExactName) {
  EXPECT_STREQ(GetStratumForFlavor("corvaneretail"), kTopTierStratum);
  EXPECT_STREQ(GetStratumForFlavor("viewer"), kOtherProductsStratum);
  EXPECT_STREQ(GetStratumForFlavor("payrollplus"), kPayrollStratum);
  EXPECT_STREQ(GetStratumForFlavor("Payroll"), kStandardStratum);
  EXPECT_EQ(GetStratumForFlavor(""), nullptr);
  EXPECT_EQ(GetStratumForFlavor(nullptr), nullptr);
}

std::pair<int, std::string> ReadEdition() {
  char flavor[kEditionFlavorSize] = "stale";
  const int result = ReadFlavorFile(flavor, "vxedition.dat");
  return {result, flavor};
}

TEST(EditionFile, GivesTheFlavorOrSaysWhyNot) {
  EXPECT_THAT(ReadEdition(), FieldsAre(1, ""));
  const std::string longest(30, 'f');
  const std::tuple<std::string, int, std::string> kCases[] = {{"Flavor=" + longest, 0, longest},
                                                              {"Flavor=f" + longest, 3, ""},
                                                              {"flavor=pro", 4, ""},
                                                              {"", 4, ""},
                                                              {"x Flavor=pro|\n", 0, "pro|\n"}};
  for (const auto& [text, result, flavor] : kCases) {
    WriteProtectedFile("vxedition.dat", text);
    EXPECT_THAT(ReadEdition(), FieldsAre(result, flavor)) << text;
  }

  FileSystem::DCE::SetValue("SecureContent", "ProductKeyShare2", "");
  EXPECT_THAT(ReadEdition(), FieldsAre(2, ""));
  ASSERT_TRUE(Host::InstallProductKey(Support::KeyFiles("stranger").publicText.c_str()));
  EXPECT_THAT(ReadEdition(), FieldsAre(2, ""));
}

TEST(EditionFile, IsCachedOnceItWasRead) {
  EXPECT_STREQ(GetEditionFileFlavor("a.dat", false), "");
  WriteProtectedFile("a.dat", "Flavor=pro");
  WriteProtectedFile("b.dat", "Flavor=premier");
  EXPECT_STREQ(GetEditionFileFlavor("a.dat", false), "pro");
  EXPECT_STREQ(GetEditionFileFlavor("b.dat", false), "pro");
  EXPECT_STREQ(GetEditionFileFlavor("missing.dat", true), "");
  EXPECT_STREQ(GetEditionFileFlavor("b.dat", false), "premier");
}

}  // namespace
