/*
 * Expands a list of base names into a table of bitmap descriptions: resource name, pixel size and
 * number of colours. The table is built on the first call of either public function and then kept
 * until the program ends, so both work on the same storage and the pointers they hand out stay
 * valid meanwhile. Exceptions to the usual naming and sizes are handled in the building loop; an
 * image with the usual pair of sizes needs only its base name in the list.
 */
#include "KvBitmaps.h"

#include <cwchar>
#include <string>
#include <vector>

#include "win/win.h"

namespace kvmorix {
namespace {

// Base names of the images made in both sizes, 16 x 15 and 24 x 22, 16 colours, unless
// an exception below says otherwise.
const wchar_t* const kBaseNames[] = {
    L"2ULAM",        L"ABOUT",        L"ADDCJ",       L"ADDTOCJ",      L"AFASTABAR",
    L"AJMEXT",       L"ALINHABAR",    L"APOIOS",      L"ARRAY",        L"BARRAPAR",
    L"BARRAREDONDA", L"BN",           L"BNLAM",       L"BOLADIR",      L"BOLAESQ",
    L"BOLAINF",      L"BOLASUP",      L"BREAK",       L"CANTCRUZLAM",  L"CANTCXLAM",
    L"CANTZLAM",     L"CFGBOM",       L"CFGMARCA",    L"CHAMFBARRA0",  L"CHAMFBARRA1",
    L"CHAMFBARRA2",  L"CHAMFBARRA3",  L"CHAMFVIGA",   L"CHAPA",        L"CHGOUSSET",
    L"COLORS",       L"COLUNA",       L"CONFIG",      L"CONTRAFLECHA", L"COPY",
    L"COPYPROP",     L"COTABARRA",    L"COTAR",       L"CRIABARRA",    L"CRIAPILAR",
    L"CRIAVIGA",     L"EDITFUROS",    L"EDITLISTA",   L"ELEVCOTAH",    L"ELEVCOTAV",
    L"ELEVDIMEN",    L"ELEVLISTAMAT", L"ERASE",       L"ESCALA",       L"EXPLODE",
    L"FABBARRA",     L"FAVORITOS",    L"FECHABARRA",  L"FREEZELAYER",  L"FURACAO",
    L"GERAPREDIO",   L"GLISTAMAT",    L"GROUT",       L"INCLINHA",     L"INFOBARRA",
    L"ISOLALAYER",   L"JOINCHAPAS",   L"LABEL",       L"LAYEREDIT",    L"LAYEROFF",
    L"LAYERON",      L"LAYERTHAW",    L"LINKDIM",     L"LISTAJOIN",    L"LISTORDAZ",
    L"LISTORDZA",    L"LOCKLAYER",    L"MARCAELEV",   L"MARCAPOS",     L"MARCAPOSCALC",
    L"MIRROR",       L"MOVE",         L"EDITANOME",   L"NOMEPILAR",    L"NOMEVIGA",
    L"PERF2LFLAM",   L"PERFIL2LA",    L"PERFIL2LF",   L"PERFIL2LLAM",  L"PERFIL2UA",
    L"PERFIL2UF",    L"PERFILBOX",    L"PERFILCAIXA", L"PERFILCART",   L"PERFILI",
    L"PERFILIASI",   L"PERFILICART",  L"PERFILIENR",  L"PERFILIL",     L"PERFILILAM",
    L"PERFILIUSA",   L"PERFILL",      L"PERFILLLAM",  L"PERFILLVV",    L"PERFILU",
    L"PERFILUENR",   L"PERFILZ",      L"PERFVVLAM",   L"RECORTE",      L"RECUAVIGA",
    L"REGUA80",      L"REGUA100",     L"REGUA120",    L"REGUA140",     L"REGUA175",
    L"REMOVEFUROS",  L"RESUMELISTA",  L"ROTATE",      L"SCALE",        L"SECAOVIGA",
    L"SIMEIXO",      L"SIMETRIA",     L"KVUCS",       L"TUBO",         L"ULAM",
    L"UNIBARRAS",    L"UNIRLINHAS",   L"UNLOCKLAYER", L"URL",          L"UULAM",
};

// The layer buttons and the rulers are 256-colour images.
const wchar_t* const k256Colours[] = {
    L"FREEZELAYER", L"ISOLALAYER", L"LAYEROFF",    L"LAYERON",
    L"LAYERTHAW",   L"LOCKLAYER",  L"UNLOCKLAYER",
};

// Exact, case-sensitive match, unlike the public look-up by resource name.
bool in(const wchar_t* const* names, size_t count, const std::wstring& base) {
  for (size_t i = 0; i < count; ++i)
    if (base == names[i]) return true;
  return false;
}

// The name pointers in resources point into the strings of names, so the two must live together; a
// copy of a Table would still point into the strings of the one it was copied from.
struct Table {
  std::vector<std::wstring> names;
  std::vector<BitmapResource> resources;
};

// A local static, so the build runs once even when several threads make the first call together.
const Table& table() {
  static const Table built = [] {
    Table t;
    struct Entry {
      std::wstring name;
      int width, height, colours;
    };
    std::vector<Entry> entries;
    for (const wchar_t* name : kBaseNames) {
      std::wstring base = name;
      // Base names shorter than five characters, such as BN, simply compare unequal here.
      bool regua = base.compare(0, 5, L"REGUA") == 0;
      int colours = regua || in(k256Colours, std::size(k256Colours), base) ? 256 : 16;
      if (base == L"COLORS") {
        // A colour strip the layer combo box recolours into swatches.
        entries.push_back({L"KVB_COLORS", 16, 15, 16});
        continue;
      }
      // The separator goes between base name and size: CHAMFBARRA0 gives KVB_CHAMFBARRA0-16,
      // REGUA80 gives KVB_REGUA80_16 and COPY gives KVB_COPY16.
      const wchar_t* separator = L"";
      if (base.compare(0, 10, L"CHAMFBARRA") == 0)
        separator = L"-";
      else if (regua)
        separator = L"_";
      // These exceptions affect the small image alone; the large one stays 24 x 22.
      int width16 = 16, height16 = 15;
      if (base == L"BARRAPAR")
        width16 = 15, height16 = 16;
      else if (base == L"COTAR")
        width16 = 17, height16 = 15;
      else if (base == L"EDITANOME")
        width16 = 16, height16 = 16;
      entries.push_back({L"KVB_" + base + separator + L"16", width16, height16, colours});
      // This one has no large image.
      if (base == L"CFGBOM") continue;
      if (base == L"CHAPA") {
        // The 24 name holds a small image; the large one has no size suffix.
        entries.push_back({L"KVB_CHAPA24", 16, 15, colours});
        entries.push_back({L"KVB_CHAPA", 24, 22, colours});
        continue;
      }
      entries.push_back({L"KVB_" + base + separator + L"24", 24, 22, colours});
    }
    // Every name is stored before the first c_str() is taken: a later push_back could reallocate
    // the vector and move the strings, leaving the pointers dangling.
    for (const Entry& e : entries) t.names.push_back(e.name);
    for (size_t i = 0; i < entries.size(); ++i)
      t.resources.push_back(
          {t.names[i].c_str(), entries[i].width, entries[i].height, entries[i].colours});
    return t;
  }();
  return built;
}

}  // namespace

// The array belongs to the table; the caller must not free it.
const BitmapResource* bitmapResources(unsigned& count) {
  count = static_cast<unsigned>(table().resources.size());
  return table().resources.data();
}

// A linear search in table order; a null name finds nothing.
const BitmapResource* findBitmapResource(const wchar_t* name) {
  if (!name) return nullptr;
  for (const BitmapResource& resource : table().resources)
    if (_wcsicmp(resource.name, name) == 0) return &resource;
  return nullptr;
}

}  // namespace kvmorix
