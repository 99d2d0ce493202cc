/*
 * Translates between the many spellings of a state, province or territory and its StateType.
 * kStates is the single source: its rows are indexed directly to get from a type to the
 * abbreviation, and its spellings are split and sorted once to get from a text to the type. The
 * two directions need different orders, by id and by collation, which is why the sorted list
 * exists beside the table. Texts that match no spelling give kNoState, and types outside the table
 * give an empty name.
 */
#include "vxtools/business/addresses/states.h"

#include <cstring>
#include <vector>

#include "business/addresses/name_table.h"

using VxEnumerations::StateType;

namespace {

// One row of the table. A row without spellings can be reached by its id but never by a text.
struct State {
  int32_t id;  // Also its place in the table.
  // The abbreviation that is shown and stored in place of any of the spellings. It is empty, not
  // null, for the rows that stand for no state.
  const char* name;
  std::string_view spellings;  // Separated by '|'. \311 is E with an acute accent, \316 I with a circumflex.
};

// The order of spellings within a row does not matter, since they are sorted later. Forms with a
// full stop are listed separately because the lookup removes nothing but one final comma. A
// spelling must not contain '|', and an empty piece between two bars would become a spelling that
// matches the empty text.
constexpr State kStates[] = {
    {0, "", ""},
    {1, "AK", "A.K.|AK|AK.|ALASKA"},
    {2, "AL", "AL|AL.|ALA|ALA.|ALABAMA"},
    {3, "AR", "A.R.|AR|AR.|ARK|ARK.|ARKANSAS"},
    {4, "AZ", "A.Z.|ARIZ|ARIZ.|ARIZONA|AZ|AZ."},
    {5, "CA", "C.A.|CA|CA.|CALIF|CALIF.|CALIFORNIA"},
    {6, "CO", "C.O.|CO|CO.|COL|COL.|COLO|COLO.|COLORADO"},
    {7, "CT", "C.T.|CONN|CONN.|CONNECTICUT|CT|CT."},
    {8, "DC", "D. C.|D.C.|DC|DC.|DIST. OF CO.|DISTRICT OF COLUMBIA"},
    {9, "DE", "D.E.|DE|DE.|DEL|DEL.|DELAWARE"},
    {10, "FL", "F.L.|FL|FL.|FLA|FLA.|FLORIDA"},
    {11, "GA", "G.A.|GA|GA.|GEORG|GEORG.|GEORGIA"},
    {12, "HI", "H.A.|H.I.|HA|HA.|HAW|HAW.|HAWAII|HI|HI."},
    {13, "IA", "I.A.|IA|IA.|IO|IO.|IOWA|IW|IW."},
    {14, "ID", "I.D.|ID|ID.|IDA|IDA.|IDAHO"},
    {15, "IL", "I.L.|IL|IL.|ILL|ILL.|ILLINOIS"},
    {16, "IN", "I.N.|IN|IN.|IND|IND.|INDIANA"},
    {17, "KS", "K.S.|KAN|KAN.|KANS|KANS.|KANSAS|KS|KS."},
    {18, "KY", "K.Y.|KEN|KEN.|KENT|KENT.|KENTUCKY|KY|KY."},
    {19, "LA", "L.A.|LA|LA.|LOU|LOU.|LOUIS|LOUIS.|LOUISIANA"},
    {20, "MA", "M.A.|MA|MA.|MASS|MASS.|MASSACHUSETTS"},
    {21, "MD", "M.D.|MARY|MARY.|MARYL|MARYL.|MARYLAND|MD|MD."},
    {22, "ME", "M.E.|MAINE|ME|ME."},
    {23, "MI", "M.I.|MI|MI.|MICH|MICH.|MICHIGAN"},
    {24, "MN", "M.N.|MINN|MINN.|MINNESOTA|MN|MN."},
    {25, "MO", "M.O.|MISSOURI|MO|MO."},
    {26, "MS", "M.S.|MISS|MISS.|MISSISSIPPI|MS|MS."},
    {27, "MT", "M.T.|MON|MON.|MONT|MONT.|MONTANA|MT|MT."},
    {28, "NC", "N CAROLINA|N. C.|N. CAROLINA|N.C.|NC|NC.|NORTH CAROLINA"},
    {29, "ND", "N DAK|N DAK.|N DAKOTA|N. D.|N. DAK|N. DAK.|N. DAKOTA|N.D.|ND|ND.|NORTH DAKOTA"},
    {30, "NE", "NE|NE.|NEB|NEB.|NEBRASKA"},
    {31, "NH",
     "N HAMP|N HAMP.|N HAMPSHIRE|N. H.|N. HAMP|N. HAMP.|N. HAMPSHIRE|N.H.|NEW HAMPSHIRE|"
     "NH|NH."},
    {32, "NJ", "N JERSEY|N. J.|N. JERSEY|N.J.|NEW JERSEY|NJ|NJ."},
    {33, "NM", "N MEX|N MEX.|N. M.|N. MEX|N. MEX.|N.M.|NEW MEXICO|NM|NM."},
    {34, "NV", "N.V.|NEV|NEV.|NEVADA|NV|NV."},
    {35, "NY", "N YORK|N. Y.|N. YORK|N.Y.|NEW YORK|NY|NY."},
    {36, "OH", "O.H.|OH|OH.|OHIO"},
    {37, "OK", "O.K.|OK|OK.|OKLA|OKLA.|OKLAHOMA"},
    {38, "OR", "O.R.|OR|OR.|OREG|OREG.|OREGON"},
    {39, "PA", "P.A.|PA|PA.|PENN|PENN.|PENNA|PENNA.|PENNSYLVANIA"},
    {40, "PR", "PR|PUERTO RICO"},
    {41, "RI", "R ISLAND|R. I.|R. ISLAND|R.I.|RHODE ISLAND|RI|RI."},
    {42, "SC", "S CAROLINA|S. C.|S. CAROLINA|S.C.|SC|SC.|SOUTH CAROLINA"},
    {43, "SD", "S DAK|S DAK.|S DAKOTA|S. D.|S. DAK|S. DAK.|S. DAKOTA|S.D.|SD|SD.|SOUTH DAKOTA"},
    {44, "TN", "TENN|TENN.|TENNESSEE|TN|TN."},
    {45, "TX", "T.X.|TEX|TEX.|TEXAS|TX|TX."},
    {46, "UT", "U.T.|UT|UT.|UTAH"},
    {47, "VA", "V.A.|VA|VA.|VIR|VIR.|VIRG|VIRG.|VIRGINIA"},
    {48, "VT", "V.T.|VER|VER.|VERM|VERM.|VERMONT|VT|VT."},
    {49, "WA", "W.A.|WA|WA.|WASH|WASH.|WASHINGTON"},
    {50, "WI", "W.I.|WI|WI.|WIS|WIS.|WISC|WISC.|WISCONSIN"},
    {51, "WV",
     "W VIR|W VIR.|W VIRG|W VIRG.|W VIRGINIA|W. V.|W. VIR|W. VIR.|W. VIRG|W. VIRG.|"
     "W. VIRGINIA|W.V.|WEST VIRGINIA|WV|WV."},
    {52, "WY", "W.Y.|WY|WY.|WYOM|WYOM.|WYOMING"},
    {53, "", ""},
    {54, "AB", "AB|AB.|ALB|ALB.|ALBERTA|ALTA|ALTA."},
    {55, "BC",
     "B-C|B.-C|B.-C.|B.C|B.C.|BC|BRIT-COLUMBIA|BRIT COLUMBIA|BRIT.-COLUMBIA|"
     "BRIT. COLUMBIA|BRITISH-COLUMBIA|BRITISH COLUMBIA|C-B|C.-B|C.-B.|C.B|C.B.|CB|"
     "COLOMBIE-BRIT|COLOMBIE-BRIT.|COLOMBIE-BRITANIQUE|COLOMBIE-BRITANNIQUE|COLOMBIE BRIT|"
     "COLOMBIE BRIT.|COLOMBIE BRITANIQUE|COLOMBIE BRITANNIQUE"},
    {56, "MB", "MAN|MAN.|MANIT|MANIT.|MANITOBA|MB|MB."},
    {57, "NB",
     "N-B|N.-B|N.-B.|N.B|N.B.|NB|NEW-BRUNSWICK|NEW BRUNSWICK|NOUV-BRUNSWICK|"
     "NOUV BRUNSWICK|NOUV.-BRUNSWICK|NOUV. BRUNSWICK|NOUVEAU-BRUNSWICK|NOUVEAU BRUNSWICK"},
    {58, "NL", "NEW FOUNDLAND|NEWFOUNDLAND|NF|NF.|NFLD|NL|TERRE-NEUVE|TERRE NEUVE"},
    {59, "NS",
     "N-E|N-\311|N-S|N.-E|N.-\311|N.-E.|N.-\311.|N.-S|N.-S.|N.E|N.\311|N.E.|N.\311.|N.S|"
     "N.S.|N\311|NOUV-ECOSSE|NOUV-\311COSSE|NOUV ECOSSE|NOUV \311COSSE|NOUV.-ECOSSE|"
     "NOUV.-\311COSSE|NOUV. ECOSSE|NOUV. \311COSSE|NOUVELLE-ECOSSE|NOUVELLE-\311COSSE|"
     "NOUVELLE ECOSSE|NOUVELLE \311COSSE|NOVA-SCOTIA|NOVA SCOTIA|NS"},
    {60, "NT",
     "N-T|N-W-T|N-W-T.|N.-T|N.-T.|N.-W.-T.|N.T|N.T.|N.W.T.|NORD-OUEST |NORD OUEST |"
     "NORTHWEST-TERRITORIES|NORTHWEST-TERRITORY|NORTHWEST TERRITORIES|NORTHWEST TERRITORY|"
     "NT|NWT|NWT.|T-N|T-N-O|T-N-O.|T-NO|T-NO.|T.-N|T.-N.|T.-N.-O.|T.-N.O.|T.N|T.N.|"
     "T.N.-O.|T.N.O.|TERRITOIRE-DU-NORD-OUEST|TERRITOIRE-NORD-OUEST|"
     "TERRITOIRE DU NORD-OUEST|TERRITOIRE DU NORD OUEST|TERRITOIRE NORD-OUEST|"
     "TERRITOIRE NORD OUEST|TERRITOIRES-DU-NORD-OEST|TERRITOIRES-NORD-OUEST|"
     "TERRITOIRES DU NORD-OEST|TERRITOIRES DU NORD OEST|TERRITOIRES NORD-OUEST|"
     "TERRITOIRES NORD OUEST|TN-O|TN-O.|TNO|TNO."},
    {61, "NU", "NU|NUN|NUNAVUT"},
    {62, "ON", "ON|ON.|ONT|ONT.|ONTARIO"},
    {63, "PE",
     "I-P-E|I-P-\311|\316-P-E|\316-P-\311|I-P-E.|I-P-\311.|\316-P-E.|\316-P-\311.|"
     "I.-P.-E.|I.-P.-\311.|\316.-P.-E.|\316.-P.-\311.|I.P.E.|I.P.\311.|\316.P.E.|"
     "\316.P.\311.|ILE-DU-PRINCE-EDOUARD|ILE-DU-PRINCE-\311DOUARD|"
     "\316LE-DU-PRINCE-EDOUARD|\316LE-DU-PRINCE-\311DOUARD|ILE-DU-PRINCE-EDWARD|"
     "\316LE-DU-PRINCE-EDWARD|ILE DU PRINCE-EDOUARD|ILE DU PRINCE-\311DOUARD|"
     "\316LE DU PRINCE-EDOUARD|\316LE DU PRINCE-\311DOUARD|ILE DU PRINCE-EDWARD|"
     "\316LE DU PRINCE-EDWARD|ILE DU PRINCE EDOUARD|ILE DU PRINCE \311DOUARD|"
     "\316LE DU PRINCE EDOUARD|\316LE DU PRINCE \311DOUARD|ILE DU PRINCE EDWARD|"
     "\316LE DU PRINCE EDWARD|IPE|IP\311|\316PE|\316P\311|IPE.|IP\311.|\316PE.|\316P\311.|"
     "P-E|P-E-I|P-E-I.|P-E.|P.-E.|P.-E.-I.|P.E.|P.E.I.|PE|PE.|PEI|PEI.|"
     "PRINCE-EDWARD-ISLAND|PRINCE EDWARD ISLAND"},
    {64, "QC", "P.Q.|PQ|PQ.|QC|QC.|QUE|QU\311|QUE.|QU\311.|QUEBEC|QU\311BEC"},
    {65, "SK", "SASK|SASK.|SASKATCHEWAN|SK|SK."},
    {66, "YT",
     "TERRITOIRE-DU-YUKON|TERRITOIRE DU YUKON|TERRITOIRES-DU-YUKON|TERRITOIRES DU YUKON|"
     "Y-T|Y-T.|Y.-T|Y.-T.|Y.K.|Y.T|Y.T.|YK|YK.|YT|YT.|YUK|YUK.|YUKON|YUKON-TERRITORIES|"
     "YUKON-TERRITORY|YUKON TERRITORIES|YUKON TERRITORY"},
    {67, "ZZ", ""},
    {68, "", ""},
    {69, "AA", "AA"},
    {70, "AE", "AE"},
    {71, "AP", "AP"},
    {72, "AS", "AMERICAN SAMOA|AS"},
    {73, "GU", "GU|GUAM"},
    {74, "MH", "MARSHALL ISLANDS|MH"},
    {75, "FM", "FM|MICRONESIA"},
    {76, "MP", "MP|NORTH MARIANA ISLANDS"},
    {77, "PW", "PALAU|PW"},
    {78, "VI", "U.S. VIRGIN ISLANDS|U.S.V.I.|US VIRGIN ISLANDS|USVI|V.I.|VI|VIRGIN ISLANDS"},
};

// The distance of a row from the start is its index, and StateNameFromStateType relies on it being
// equal to the id. A row that is inserted, removed or moved without renumbering stops the build
// here instead of giving wrong names. The rows with empty names keep the numbering free of gaps.
static_assert(std::ranges::all_of(kStates, [](const State& state) { return &state - kStates == state.id; }));

// One searchable spelling. The text is a string of its own because the pieces in the table end at
// a '|', while GlueCompare needs a terminated text. FindByName reads the member `name`, so it must
// keep that name.
struct Spelling {
  std::string name;
  StateType state;
};

std::vector<Spelling> SortedSpellings() {
  std::vector<Spelling> spellings;
  for (const State& state : kStates) {
    // Empty spellings never enter the loop, so their rows add nothing. For "A.K.|AK|AK.|ALASKA"
    // the pieces start at 0, 5, 8 and 12.
    for (size_t at = 0, end; at < state.spellings.size(); at = end + 1) {
      // The last piece has no bar after it, so npos is cut to the size. For the row above that is
      // 18, and the next start, 19, ends the loop.
      end = std::min(state.spellings.find('|', at), state.spellings.size());
      spellings.push_back({std::string(state.spellings.substr(at, end - at)), StateType{state.id}});
    }
  }
  // The order must come from the same comparison that FindByName uses, or its binary search would
  // miss entries. Stable sorting keeps spellings that collate equal in table order, and the search
  // answers the first of them, so the row with the lower id wins.
  std::ranges::stable_sort(spellings, [](const Spelling& a, const Spelling& b) {
    return GlueCompare(a.name.c_str(), b.name.c_str()) < 0;
  });
  return spellings;
}

}  // namespace

StateType GetStateTypeFromString(const char* text) {
  // Built on the first call and kept for the rest of the run, so later calls pay for the search
  // alone. The initialisation of a local static is guarded by the language when several threads
  // arrive at once.
  static const std::vector<Spelling> spellings = SortedSpellings();
  // Null is searched as an empty text, and no spelling is empty, so both give kNoState. "MASS.,"
  // loses its comma, matches "MASS." and gives the type with id 20.
  const Spelling* found = FindByName(spellings, text ? text : "");
  return found ? found->state : VxEnumerations::kNoState;
}

const char* StateNameFromStateType(StateType state) {
  // Both ends are checked before indexing, so a type from outside the table gives an empty text.
  // The answer is never null and points into the constant table, so it stays valid and must not be
  // freed. Type 35 gives "NY".
  return state >= 0 && state < std::ssize(kStates) ? kStates[state].name : "";
}

char* GetStateStringInfo(StateType state, char* out, const char* text) {
  // The caller's own text is used only when no state was recognised, which preserves a region that
  // the table does not know. For a recognised state the abbreviation wins over the text, and a
  // null text falls back to the name from the table.
  const char* source = state == VxEnumerations::kNoState && text ? text : StateNameFromStateType(state);
  // memmove allows `text` to be the buffer `out` itself or to overlap it. The extra byte is the
  // terminator, and `out` must have room for it too. The answer is `out`, so the call can be used
  // inside an expression.
  return static_cast<char*>(std::memmove(out, source, std::strlen(source) + 1));
}
