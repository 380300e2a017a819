/*
 * Keeps a table of system variables and serves reads and writes of them by name. A read is
 * computed, taken from the drawing link or a store, or falls back on the table's default; a write
 * is checked for type and range before the link or a store receives it. Stored values are split
 * between the session and the documents, keyed by document address. Typed helpers wrap the same
 * two paths for the host, which may also write read-only variables. The model view is kept
 * alongside, with its height held in VIEWSIZE.
 */
#include "ed/SystemVariables.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/src/DatabaseLink.h"
#include "ed/src/EditorState.h"
#include "win/Codepage.h"

namespace {

struct Value {
  short type = RTSHORT;
  int i = 0;
  double r = 0.0;
  std::wstring s;
  double p[3] = {0, 0, 0};
};

// None marks a variable whose value is stored; the others are worked out anew by current() on each
// read and refused by setVariable, even for the host.
enum class Computed { None, CmdActive, CmdNames, DwgName, DwgPrefix, DwgTitled, ViewCtr, ViewDir };

// One table row. The name in info is also the key in the stores, min and max are inclusive and
// checked only for integer types, and initial is the value reported until something is set.
struct Variable {
  kved::SystemVariableInfo info;
  Value initial;
  int min = std::numeric_limits<short>::min();
  int max = std::numeric_limits<short>::max();
  Computed computed = Computed::None;
};

constexpr bool kDrawing = true;
constexpr bool kSession = false;
constexpr bool kReadOnly = true;
constexpr bool kWritable = false;

// The limits default to the full short range, so the narrowing to short in toResbuf loses nothing
// of a value that fromResbuf accepted.
Variable shortVar(const wchar_t* name, int v, bool drawing, int min = -32768, int max = 32767,
                  bool readOnly = kWritable) {
  Variable var{{name, RTSHORT, readOnly, drawing}, {}, min, max};
  var.initial.type = RTSHORT;
  var.initial.i = v;
  return var;
}

Variable flagVar(const wchar_t* name, int v, bool drawing) {
  return shortVar(name, v, drawing, 0, 1);
}

Variable realVar(const wchar_t* name, double v, bool drawing, bool readOnly = kWritable) {
  Variable var{{name, RTREAL, readOnly, drawing}, {}};
  var.initial.type = RTREAL;
  var.initial.r = v;
  return var;
}

Variable textVar(const wchar_t* name, const wchar_t* v, bool drawing, bool readOnly = kWritable) {
  Variable var{{name, RTSTR, readOnly, drawing}, {}};
  var.initial.type = RTSTR;
  var.initial.s = v;
  return var;
}

// For RTPOINT the z argument is dropped and kept as 0, which matches how fromResbuf treats such a
// variable.
Variable pointVar(const wchar_t* name, short type, double x, double y, double z, bool drawing,
                  bool readOnly = kWritable) {
  Variable var{{name, type, readOnly, drawing}, {}};
  var.initial.type = type;
  var.initial.p[0] = x;
  var.initial.p[1] = y;
  var.initial.p[2] = type == RTPOINT ? 0.0 : z;
  return var;
}

// The initial value carries only the type, as current() fills in the rest. Being a session
// variable keeps it off the drawing link.
Variable computedVar(const wchar_t* name, short type, Computed how) {
  Variable var{{name, type, kReadOnly, kSession}, {}};
  var.initial.type = type;
  var.computed = how;
  return var;
}

// Defaults are those of a new metric drawing.
std::vector<Variable> makeTable() {
  // Names must be unique ignoring case, because find() returns the first match and a second row
  // would be unreachable. Each default has to lie within its own limits, as nothing checks it
  // here.
  std::vector<Variable> t = {
      textVar(L"ACADVER", L"18.0s (LMS Tech)", kSession, kReadOnly),
      shortVar(L"ANGDIR", 0, kDrawing, 0, 1),
      realVar(L"ANGBASE", 0.0, kDrawing),
      flagVar(L"ATTDIA", 0, kSession),
      flagVar(L"ATTREQ", 1, kSession),
      shortVar(L"AUNITS", 0, kDrawing, 0, 4),
      shortVar(L"AUPREC", 0, kDrawing, 0, 8),
      flagVar(L"BLIPMODE", 0, kSession),
      textVar(L"CECOLOR", L"BYLAYER", kDrawing),
      realVar(L"CIRCLERAD", 0.0, kSession),
      textVar(L"CELTYPE", L"BYLAYER", kDrawing),
      textVar(L"CLAYER", L"0", kDrawing),
      computedVar(L"CMDACTIVE", RTSHORT, Computed::CmdActive),
      flagVar(L"CMDECHO", 1, kSession),
      computedVar(L"CMDNAMES", RTSTR, Computed::CmdNames),
      shortVar(L"CVPORT", 2, kDrawing, 1, 32767),
      shortVar(L"DEMANDLOAD", 3, kSession, 0, 3),
      realVar(L"DONUTID", 0.5, kSession),
      realVar(L"DONUTOD", 1.0, kSession),
      computedVar(L"DWGNAME", RTSTR, Computed::DwgName),
      computedVar(L"DWGPREFIX", RTSTR, Computed::DwgPrefix),
      computedVar(L"DWGTITLED", RTSHORT, Computed::DwgTitled),
      realVar(L"ELEVATION", 0.0, kDrawing),
      shortVar(L"ERRNO", 0, kSession),
      flagVar(L"FILEDIA", 1, kSession),
      realVar(L"FILLETRAD", 0.0, kDrawing),
      textVar(L"INETLOCATION", L"", kSession),
      pointVar(L"LASTPOINT", RT3DPOINT, 0, 0, 0, kDrawing),
      flagVar(L"LIMCHECK", 0, kDrawing),
      realVar(L"LTSCALE", 1.0, kDrawing),
      shortVar(L"LUNITS", 2, kDrawing, 1, 5),
      shortVar(L"LUPREC", 4, kDrawing, 0, 8),
      flagVar(L"MEASUREMENT", 1, kDrawing),
      flagVar(L"ORTHOMODE", 0, kDrawing),
      realVar(L"OFFSETDIST", -1.0, kSession),
      shortVar(L"OSMODE", 4133, kSession, 0, 16383),
      shortVar(L"PICKBOX", 3, kSession, 0, 50),
      flagVar(L"PICKFIRST", 1, kSession),
      pointVar(L"SCREENSIZE", RTPOINT, 1280, 720, 0, kSession, kReadOnly),
      realVar(L"TEXTSIZE", 2.5, kDrawing),
      textVar(L"TEXTSTYLE", L"Standard", kDrawing),
      flagVar(L"TILEMODE", 1, kDrawing),
      pointVar(L"UCSORG", RT3DPOINT, 0, 0, 0, kDrawing, kReadOnly),
      pointVar(L"UCSXDIR", RT3DPOINT, 1, 0, 0, kDrawing, kReadOnly),
      pointVar(L"UCSYDIR", RT3DPOINT, 0, 1, 0, kDrawing, kReadOnly),
      computedVar(L"VIEWCTR", RT3DPOINT, Computed::ViewCtr),
      computedVar(L"VIEWDIR", RT3DPOINT, Computed::ViewDir),
      realVar(L"VIEWSIZE", 297.0, kDrawing, kReadOnly),
      // The dimension variables: those of the current dimension style (ISO-25 values).
      shortVar(L"DIMADEC", 0, kDrawing, -1, 8),
      flagVar(L"DIMALT", 0, kDrawing),
      shortVar(L"DIMALTD", 3, kDrawing, 0, 8),
      realVar(L"DIMALTF", 0.03937007874, kDrawing),
      realVar(L"DIMALTRND", 0.0, kDrawing),
      shortVar(L"DIMALTTD", 3, kDrawing, 0, 8),
      shortVar(L"DIMALTTZ", 0, kDrawing, 0, 15),
      shortVar(L"DIMALTU", 2, kDrawing, 1, 8),
      shortVar(L"DIMALTZ", 0, kDrawing, 0, 15),
      textVar(L"DIMAPOST", L"", kDrawing),
      shortVar(L"DIMARCSYM", 0, kDrawing, 0, 2),
      flagVar(L"DIMASO", 1, kDrawing),
      shortVar(L"DIMASSOC", 2, kDrawing, 0, 2),
      realVar(L"DIMASZ", 2.5, kDrawing),
      shortVar(L"DIMATFIT", 3, kDrawing, 0, 3),
      shortVar(L"DIMAUNIT", 0, kDrawing, 0, 4),
      shortVar(L"DIMAZIN", 0, kDrawing, 0, 3),
      textVar(L"DIMBLK", L"", kDrawing),
      textVar(L"DIMBLK1", L"", kDrawing),
      textVar(L"DIMBLK2", L"", kDrawing),
      realVar(L"DIMCEN", 2.5, kDrawing),
      shortVar(L"DIMCLRD", 0, kDrawing, 0, 256),
      shortVar(L"DIMCLRE", 0, kDrawing, 0, 256),
      shortVar(L"DIMCLRT", 0, kDrawing, 0, 256),
      shortVar(L"DIMDEC", 2, kDrawing, 0, 8),
      realVar(L"DIMDLE", 0.0, kDrawing),
      realVar(L"DIMDLI", 3.75, kDrawing),
      textVar(L"DIMDSEP", L",", kDrawing),
      realVar(L"DIMEXE", 1.25, kDrawing),
      realVar(L"DIMEXO", 0.625, kDrawing),
      shortVar(L"DIMFIT", 3, kDrawing, 0, 5),
      shortVar(L"DIMFRAC", 0, kDrawing, 0, 2),
      realVar(L"DIMFXL", 1.0, kDrawing),
      flagVar(L"DIMFXLON", 0, kDrawing),
      realVar(L"DIMGAP", 0.625, kDrawing),
      realVar(L"DIMJOGANG", 0.7853981633974483, kDrawing),
      shortVar(L"DIMJUST", 0, kDrawing, 0, 4),
      textVar(L"DIMLDRBLK", L"", kDrawing),
      realVar(L"DIMLFAC", 1.0, kDrawing),
      flagVar(L"DIMLIM", 0, kDrawing),
      textVar(L"DIMLTEX1", L"", kDrawing),
      textVar(L"DIMLTEX2", L"", kDrawing),
      textVar(L"DIMLTYPE", L"", kDrawing),
      shortVar(L"DIMLUNIT", 2, kDrawing, 1, 6),
      shortVar(L"DIMLWD", -2, kDrawing, -3, 211),
      shortVar(L"DIMLWE", -2, kDrawing, -3, 211),
      textVar(L"DIMPOST", L"", kDrawing),
      realVar(L"DIMRND", 0.0, kDrawing),
      flagVar(L"DIMSAH", 0, kDrawing),
      realVar(L"DIMSCALE", 1.0, kDrawing),
      flagVar(L"DIMSD1", 0, kDrawing),
      flagVar(L"DIMSD2", 0, kDrawing),
      flagVar(L"DIMSE1", 0, kDrawing),
      flagVar(L"DIMSE2", 0, kDrawing),
      flagVar(L"DIMSHO", 1, kDrawing),
      flagVar(L"DIMSOXD", 0, kDrawing),
      textVar(L"DIMSTYLE", L"ISO-25", kDrawing, kReadOnly),
      shortVar(L"DIMTAD", 1, kDrawing, 0, 4),
      shortVar(L"DIMTDEC", 2, kDrawing, 0, 8),
      realVar(L"DIMTFAC", 1.0, kDrawing),
      shortVar(L"DIMTFILL", 0, kDrawing, 0, 2),
      shortVar(L"DIMTFILLCLR", 0, kDrawing, 0, 256),
      flagVar(L"DIMTIH", 0, kDrawing),
      flagVar(L"DIMTIX", 0, kDrawing),
      realVar(L"DIMTM", 0.0, kDrawing),
      shortVar(L"DIMTMOVE", 0, kDrawing, 0, 2),
      flagVar(L"DIMTOFL", 1, kDrawing),
      flagVar(L"DIMTOH", 0, kDrawing),
      flagVar(L"DIMTOL", 0, kDrawing),
      shortVar(L"DIMTOLJ", 0, kDrawing, 0, 2),
      realVar(L"DIMTP", 0.0, kDrawing),
      realVar(L"DIMTSZ", 0.0, kDrawing),
      realVar(L"DIMTVP", 0.0, kDrawing),
      textVar(L"DIMTXSTY", L"Standard", kDrawing),
      realVar(L"DIMTXT", 2.5, kDrawing),
      shortVar(L"DIMTZIN", 0, kDrawing, 0, 15),
      shortVar(L"DIMUNIT", 2, kDrawing, 1, 8),
      flagVar(L"DIMUPT", 0, kDrawing),
      shortVar(L"DIMZIN", 8, kDrawing, 0, 15),
  };
  return t;
}

// The table does not grow after construction, so pointers into it from find() stay valid. The
// stores hold only values that were set; a missing entry means the default from the table.
struct State {
  std::vector<Variable> table = makeTable();
  std::map<std::wstring, Value> session;                          // set values of session variables
  std::map<const void*, std::map<std::wstring, Value>> drawings;  // set values, per document
  std::map<const void*, kved::ModelView> views;                   // per document
};

State& state() {
  static State* s = new State();
  return *s;
}

// Returns the table's own entry, and callers use its spelling as the key, so osmode and OSMODE
// share one stored value. Null and unknown names give null.
Variable* find(const ACHAR* name) {
  if (!name) return nullptr;
  for (Variable& v : state().table)
    if (kvwin::equalNoCase(v.info.name, name)) return &v;
  return nullptr;
}

// With no current document the key is null, which the map accepts like any other; a document seen
// for the first time gets an empty map.
std::map<std::wstring, Value>& storeFor(const Variable& var) {
  State& s = state();
  return var.info.inDrawing ? s.drawings[curDoc()] : s.session;
}

// Keeps the trailing separator: C:\jobs\a.dwg gives C:\jobs\, and a bare a.dwg gives an empty
// string.
std::wstring folderOf(const std::wstring& file) {
  std::size_t slash = file.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

// A world point or vector in the current drawing's UCS.
void toUcs(const double in[3], bool vector, double out[3]) {
  AcDbDatabase* db = curDoc() ? curDoc()->database() : nullptr;
  AcGeVector3d v(in[0], in[1], in[2]), x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
  if (db) {
    // Only points are shifted by the origin. With an origin of (10,0,0) and unturned axes,
    // (12,5,0) becomes (2,5,0) as a point but stays (12,5,0) as a vector.
    if (!vector) v -= db->ucsorg().asVector();
    x = db->ucsxdir();
    y = db->ucsydir();
  }
  // The database supplies only x and y, so z is their cross product; the dot products below are
  // coordinates only while x and y are perpendicular unit vectors.
  const AcGeVector3d z = x.crossProduct(y);
  out[0] = v.dotProduct(x);
  out[1] = v.dotProduct(y);
  out[2] = v.dotProduct(z);
}

Value current(const Variable& var) {
  Value v = var.initial;
  AcApDocument* doc = curDoc();
  switch (var.computed) {
    case Computed::ViewCtr:
    case Computed::ViewDir: {
      // currentView reads VIEWSIZE through acedGetVar, which can come back into this function;
      // that ends there because VIEWSIZE is not a computed variable.
      const kved::ModelView view = kved::currentView();
      const bool dir = var.computed == Computed::ViewDir;
      const double in[3] = {dir ? view.direction.x : view.center.x,
                            dir ? view.direction.y : view.center.y,
                            dir ? view.direction.z : view.center.z};
      toUcs(in, dir, v.p);
      return v;
    }
    case Computed::CmdActive: {
      // Nested commands report bits 1 and 2 together, and a running AutoLISP evaluation adds 32:
      // one command during an evaluation gives 33, two nested commands without one give 3.
      std::size_t depth = kved::detail::activeCommandDepth();
      v.i = depth == 0 ? 0 : depth == 1 ? 1 : 3;  // 2: a transparent command inside
      if (kved::detail::lispEvaluationDepth() > 0) v.i |= 32;
      return v;
    }
    case Computed::CmdNames:
      v.s = kved::activeCommandNames();
      return v;
    case Computed::DwgName:
      v.s = doc ? doc->docTitle() : L"";
      return v;
    case Computed::DwgPrefix:
      v.s = doc && doc->isTitled() ? folderOf(doc->fileName()) : L"";
      return v;
    case Computed::DwgTitled:
      v.i = doc && doc->isTitled() ? 1 : 0;
      return v;
    case Computed::None:
      break;
  }
  auto& store = storeFor(var);
  auto it = store.find(var.info.name);
  return it == store.end() ? v : it->second;
}

// A string is duplicated into the result, so whoever receives it must release it, as the helpers
// below do with free; a failed duplication is reported as false. The default branch serves both
// point types.
bool toResbuf(const Value& v, resbuf& rb) {
  rb.restype = v.type;
  switch (v.type) {
    case RTSHORT:
      rb.resval.rint = static_cast<short>(v.i);
      return true;
    case RTLONG:
      rb.resval.rlong = v.i;
      return true;
    case RTREAL:
      rb.resval.rreal = v.r;
      return true;
    case RTSTR:
      rb.resval.rstring = kvcore::rbDupString(v.s.c_str());
      return rb.resval.rstring != nullptr;
    default:
      for (int k = 0; k < 3; ++k) rb.resval.rpoint[k] = v.p[k];
      return true;
  }
}

// The value a result buffer gives a variable of that type, checked against its range.
bool fromResbuf(const Variable& var, const resbuf& rb, Value& out) {
  // Copying the default first gives out the variable's own type, whatever the buffer had: a short
  // 2 given to a real variable is kept as RTREAL 2.0.
  out = var.initial;
  switch (var.info.type) {
    case RTSHORT:
    case RTLONG: {
      long long n;
      if (rb.restype == RTSHORT)
        n = rb.resval.rint;
      else if (rb.restype == RTLONG)
        n = rb.resval.rlong;
      else
        return false;
      // Tested in long long before the cast: 40000 sent as RTLONG to a variable with the default
      // limits is refused instead of wrapping to a negative short later.
      if (n < var.min || n > var.max) return false;
      out.i = static_cast<int>(n);
      return true;
    }
    case RTREAL:
      if (rb.restype == RTREAL || rb.restype == RTANG || rb.restype == RTORINT)
        out.r = rb.resval.rreal;
      else if (rb.restype == RTSHORT)
        out.r = rb.resval.rint;
      else if (rb.restype == RTLONG)
        out.r = rb.resval.rlong;
      else
        return false;
      return std::isfinite(out.r);
    case RTSTR:
      if (rb.restype != RTSTR || !rb.resval.rstring) return false;
      out.s = rb.resval.rstring;
      return true;
    default:
      if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return false;
      out.p[0] = rb.resval.rpoint[0];
      out.p[1] = rb.resval.rpoint[1];
      // z survives only when both sides are 3D; (1,2,3) given to an RTPOINT variable is kept as
      // (1,2,0).
      out.p[2] = var.info.type == RT3DPOINT && rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0;
      return std::isfinite(out.p[0]) && std::isfinite(out.p[1]) && std::isfinite(out.p[2]);
  }
}

// Shared by acedSetVar and the host setters; asHost lifts the read-only ban but not the one on
// computed variables. Unknown or barred names fail before any reactor is told.
int setVariable(const ACHAR* name, const resbuf& rb, bool asHost) {
  Variable* var = find(name);
  if (!var || var->computed != Computed::None) return RTERROR;
  if (var->info.readOnly && !asHost) return RTERROR;
  Value v;
  // Reactors hear of the change before the value is checked, and sysVarChanged follows with ok
  // false when it is refused, so the two notices come in pairs.
  acedEditor->notify([&](AcEditorReactor* r) { r->sysVarWillChange(var->info.name.c_str()); });
  bool ok = fromResbuf(*var, rb, v);
  if (ok) {
    // The drawing link is tried first for drawing variables. An answer of -1 sends the value to
    // the store instead, and any other answer but RTNORM makes the call fail.
    int routed = var->info.inDrawing ? kved::detail::setDrawingVariable(curDoc(), var->info.name,
                                                                        var->info.type, rb)
                                     : -1;
    if (routed == -1)
      storeFor(*var)[var->info.name] = v;
    else
      ok = routed == RTNORM;
  }
  acedEditor->notify([&](AcEditorReactor* r) { r->sysVarChanged(var->info.name.c_str(), ok); });
  return ok ? RTNORM : RTERROR;
}

}  // namespace

int acedGetVar(const ACHAR* sym, resbuf* result) {
  Variable* var = find(sym);
  if (!var || !result) return RTERROR;
  // The link is asked before the store, in the same order as setVariable writes; only when it
  // declines do the stored value and the default count.
  if (var->info.inDrawing && var->computed == Computed::None &&
      kved::detail::getDrawingVariable(curDoc(), var->info.name, var->info.type, *result))
    return RTNORM;
  return toResbuf(current(*var), *result) ? RTNORM : RTERROR;
}

int acedSetVar(const ACHAR* sym, const resbuf* val) {
  if (!val) return RTERROR;
  return setVariable(sym, *val, false);
}

namespace kved {

const SystemVariableInfo* findSystemVariable(const ACHAR* name) {
  Variable* var = find(name);
  return var ? &var->info : nullptr;
}

std::vector<std::wstring> systemVariableNames() {
  std::vector<std::wstring> names;
  for (const Variable& v : state().table) names.push_back(v.info.name);
  return names;
}

int setHostVariable(const ACHAR* name, const resbuf& value) {
  return setVariable(name, value, true);
}

// RTLONG carries the whole int, and fromResbuf converts it for short and real variables too, so
// this overload serves both.
int setHostVariable(const ACHAR* name, int value) {
  resbuf rb;
  rb.restype = RTLONG;
  rb.resval.rlong = value;
  return setVariable(name, rb, true);
}

int setHostVariable(const ACHAR* name, double value) {
  resbuf rb;
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  return setVariable(name, rb, true);
}

int setHostVariable(const ACHAR* name, const ACHAR* value) {
  resbuf rb;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<ACHAR*>(value ? value : L"");
  return setVariable(name, rb, true);
}

int setHostPointVariable(const ACHAR* name, const ads_point value) {
  if (!value) return RTERROR;
  resbuf rb;
  rb.restype = RT3DPOINT;
  for (int k = 0; k < 3; ++k) rb.resval.rpoint[k] = value[k];
  return setVariable(name, rb, true);
}

// Gives fallback for unknown names and for real, text and point variables. A text result is a copy
// and must be freed even though it is not wanted.
int intVariable(const ACHAR* name, int fallback) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return fallback;
  if (rb.restype == RTSTR) {
    std::free(rb.resval.rstring);
    return fallback;
  }
  return rb.restype == RTSHORT ? rb.resval.rint : rb.restype == RTLONG ? rb.resval.rlong : fallback;
}

// No conversion takes place: a short variable such as OSMODE gives fallback, not its value as a
// double.
double realVariable(const ACHAR* name, double fallback) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return fallback;
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  return rb.restype == RTREAL ? rb.resval.rreal : fallback;
}

std::wstring stringVariable(const ACHAR* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return {};
  std::wstring text = rb.resval.rstring ? rb.resval.rstring : L"";
  std::free(rb.resval.rstring);
  return text;
}

// result is written only on success, so a caller can preset it with defaults and ignore the return
// value.
bool pointVariable(const ACHAR* name, ads_point result) {
  resbuf rb;
  if (!result || acedGetVar(name, &rb) != RTNORM) return false;
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return false;
  for (int k = 0; k < 3; ++k)
    result[k] = rb.restype == RTPOINT && k == 2 ? 0.0 : rb.resval.rpoint[k];
  return true;
}

// The centre and direction come from the kept view, but the height is read from VIEWSIZE, so the
// two cannot disagree. A document without a kept view starts from the defaults of ModelView.
ModelView currentView() {
  State& s = state();
  auto it = s.views.find(curDoc());
  ModelView view = it == s.views.end() ? ModelView{} : it->second;
  view.height = realVariable(L"VIEWSIZE", view.height);
  return view;
}

// Each part is judged alone: a view with a NaN centre and a height of 50 keeps the old centre and
// still sets the height. A direction no longer than 1e-12 is ignored, as it points nowhere.
void setCurrentView(const ModelView& view) {
  ModelView& kept = state().views[curDoc()];
  const AcGeVector3d& d = view.direction;
  if (std::isfinite(view.center.x) && std::isfinite(view.center.y) && std::isfinite(view.center.z))
    kept.center = view.center;
  if (std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) && d.length() > 1e-12)
    kept.direction = d;
  if (view.height > 0.0 && std::isfinite(view.height)) setHostVariable(L"VIEWSIZE", view.height);
}

// Empties the stores and leaves the table, so stored variables fall back to their defaults.
// Nothing is sent to the drawing link, and no reactor is told.
void resetSystemVariables() {
  State& s = state();
  s.session.clear();
  s.drawings.clear();
  s.views.clear();
}

// Needed when a document goes away: the maps are keyed by its address, and a new document
// allocated at the same address would otherwise start with the old one's values.
void forgetDocumentVariables(const void* doc) {
  state().drawings.erase(doc);
  state().views.erase(doc);
}

}  // namespace kved
