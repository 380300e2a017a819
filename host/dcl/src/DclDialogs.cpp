// The dialog functions: loaded files, dialogs made from them, and each dialog played by the
// scripted user through the editor's dialog stack.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <set>

#include "dcl/DclModel.h"
#include "ed/DialogStack.h"
#include "gi/GiPicture.h"
#include "gi/Slide.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"
#include "win/Codepage.h"

namespace kvdcl {
namespace {

// The layout is worked out in character cells and turned into pixels with these two sizes.
// ads_dimensions_tile uses them too, so a 10 by 3 cell image reports 80 by 48 pixels, the same
// rectangle the picture gives it.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// The changing state of one tile, kept apart from its definition. The address of a TileRt is also
// the tile handle passed to callbacks, so it has to stay put for as long as the dialog lives.
struct TileRt {
  const Tile* def = nullptr;
  std::wstring key;
  std::wstring value;
  // The last mode asked for, which may be a focus request. Whether the tile accepts input is kept
  // separately in disabled, so a focus change does not enable a disabled tile.
  int mode = MODE_ENABLE;
  bool disabled = false;
  CLIENTFUNC action = nullptr;
  void* clientData = nullptr;
  std::vector<std::wstring> list;
  std::vector<ImageCall> image;
  TileRt* cluster = nullptr;  // a radio button's cluster
};

bool isRadioCluster(const std::wstring& k) {
  return k == L"radio_row" || k == L"radio_column" || k == L"boxed_radio_row" ||
         k == L"boxed_radio_column";
}

// Reads a size attribute rounded to whole cells: "11.5" gives 12. Missing, unreadable, zero and
// negative sizes give the fallback, but a small fraction such as "0.3" rounds to 0, so callers
// that need at least one cell clamp the result.
int cells(const Tile& t, const wchar_t* attr, int otherwise) {
  std::wstring v = t.attr(attr);
  if (v.empty()) return otherwise;
  double d = std::wcstod(v.c_str(), nullptr);
  return d > 0 ? static_cast<int>(d + 0.5) : otherwise;
}

class DclDialog;
// The registry of dialogs that exist, which owns them. Handles from callers are looked up here
// before they are used, and release is the one place that takes a dialog out and deletes it.
std::set<DclDialog*>& liveDialogs() {
  static std::set<DclDialog*> s;
  return s;
}

struct LoadedFile {
  DclFile file;
};

// Ids start at 1 and are not handed out again after an unload, so an old id finds no file instead
// of a different one.
struct Files {
  std::map<int, LoadedFile> byId;
  int next = 1;
};
Files& files() {
  static Files f;
  return f;
}

class DclDialog : public kved::OpenDialog {
 public:
  // The definition is copied into root_ and the tiles are collected from that copy, not from the
  // parameter, because each TileRt keeps a pointer to its definition. Clusters are linked only
  // after collect has finished adding tiles.
  DclDialog(int fileId, std::wstring name, const Tile& root, CLIENTFUNC def)
      : fileId_(fileId), name_(std::move(name)), root_(root), default_(def) {
    collect(root_, kNone);
    linkClusters();
    // The dialog's own key names its title, which set_tile changes.
    title_.def = &root_;
    title_.key = root_.attr(L"key");
    title_.value = root_.attr(L"value").empty() ? root_.attr(L"label") : root_.attr(L"value");
  }

  int fileId() const { return fileId_; }
  bool started = false;

  // Finds a tile by key, or the title when the key is the dialog's own, which is tried first. The
  // result is null for a null or unknown key. The pointer stays good for the dialog's life, since
  // tiles_ does not grow after construction.
  TileRt* find(const ACHAR* key) {
    if (!key) return nullptr;
    if (!title_.key.empty() && title_.key == key) return &title_;
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &tiles_[it->second];
  }

  std::wstring name() const override { return name_; }

  std::wstring describe() const override {
    // The file is still registered while a dialog plays, because ads_unload_dialog refuses as long
    // as one of its dialogs is started. That matters here: operator[] would add an empty entry for
    // an unknown id.
    std::wstring out =
        L"  file " + files().byId[fileId_].file.path + L", title \"" + title_.value + L"\"\n";
    for (const TileRt& t : tiles_) {
      out += L"  " + t.def->kind;
      if (!t.key.empty()) out += L" " + t.key;
      std::wstring label = t.def->attr(L"label");
      if (!label.empty()) out += L" \"" + label + L"\"";
      if (!t.value.empty()) out += L" = \"" + t.value + L"\"";
      if (!t.list.empty()) out += L" [" + std::to_wstring(t.list.size()) + L" entries]";
      if (!t.image.empty()) out += L" [" + std::to_wstring(t.image.size()) + L" image calls]";
      if (t.disabled) out += L" (disabled)";
      out += L"\n";
    }
    return out;
  }

  // Plays one scripted action. The state is captured first, then the tile is changed and its
  // callback run, and the reply lists what differs afterwards, including tiles the callback itself
  // changed. A refused action returns false with the reason and changes nothing.
  kved::DialogActionResult apply(const kved::DialogAction& a) override {
    using V = kved::DialogVerb;
    auto before = snapshot();
    kved::DialogActionResult r;
    // The close box cancels, as in a DCL dialog it does.
    if (a.verb == V::Ok || a.verb == V::Cancel || a.verb == V::Close) {
      TileRt* t = nullptr;
      // The first tile in writing order that carries the flag wins. The keys "accept" and "cancel"
      // are tried only when no tile has it.
      for (TileRt& c : tiles_)
        if (c.def->flag(a.verb == V::Ok ? L"is_default" : L"is_cancel") && !t) t = &c;
      if (!t) t = find(a.verb == V::Ok ? L"accept" : L"cancel");
      if (!t) {
        // OK needs a button to press, but cancelling must work in any dialog, so a dialog without
        // a cancel tile is simply ended with DLGCANCEL.
        if (a.verb == V::Ok) return {false, L"the dialog has no OK button"};
        end(DLGCANCEL);
        return {true, L""};
      }
      // A disabled tile blocks OK but not cancel or close, so the user is not locked into the
      // dialog.
      if (t->disabled && a.verb == V::Ok) return {false, L"the tile " + t->key + L" is disabled"};
      press(*t, CBR_SELECT, 0, 0);
      return {true, changes(before)};
    }
    // The target may be the dialog's own key. Its kind is then "dialog", which the branches below
    // refuse as something that cannot be set, picked from or pressed.
    TileRt* t = find(a.target.c_str());
    if (!t) return {false, L"the dialog has no tile " + a.target};
    if (t->disabled) return {false, L"the tile " + a.target + L" is disabled"};
    const std::wstring& kind = t->def->kind;
    if (a.verb == V::Set) {
      const std::wstring& text = a.words[0].text;
      if (kind == L"edit_box") {
        std::wstring limit = t->def->attr(L"edit_limit");
        // Text beyond the limit is cut off, not refused. Without a readable edit_limit it is 132
        // characters, and a limit of 0 or less counts as 1.
        int lim = limit.empty() ? 132 : std::max(1, _wtoiOr(limit, 132));
        t->value = text.substr(0, static_cast<std::size_t>(lim));
        // An edit box reports CBR_LOST_FOCUS where other tiles report CBR_SELECT: the new text
        // counts as entered when the user leaves the field.
        fire(*t, CBR_LOST_FOCUS, 0, 0);
      } else if (kind == L"toggle" || kind == L"radio_button") {
        if (text != L"0" && text != L"1") return {false, kind + L" takes 0 or 1"};
        // The value is stored before the callback runs, so the callback sees the new one both in
        // its packet and through ads_get_tile. setValue also switches off the other buttons of a
        // radio cluster.
        setValue(*t, text);
        fire(*t, CBR_SELECT, 0, 0);
      } else if (isRadioCluster(kind)) {
        // A cluster is set by naming one of its buttons. The key must belong to a button linked to
        // this very cluster, and it is that button's callback that runs.
        TileRt* b = find(text.c_str());
        if (!b || b->cluster != t) return {false, L"the cluster " + a.target + L" has no " + text};
        if (b->disabled) return {false, L"the tile " + text + L" is disabled"};
        setValue(*b, L"1");
        fire(*b, CBR_SELECT, 0, 0);
      } else if (kind == L"slider") {
        setValue(*t, text);
        fire(*t, CBR_SELECT, 0, 0);
      } else {
        return {false, L"a " + kind + L" cannot be set"};
      }
      return {true, changes(before)};
    }
    if (a.verb == V::Pick) {
      if (kind != L"list_box" && kind != L"popup_list")
        return {false, L"a " + kind + L" has no entries"};
      int index = -1;
      // A quoted word is compared with the entries' text, and the first of several equal entries
      // is taken. An unquoted word is a zero-based index. With the entries W 200 and W 250, both
      // "W 250" in quotes and a bare 1 choose the second.
      if (a.words[0].quoted) {
        for (std::size_t k = 0; k < t->list.size() && index < 0; ++k)
          if (t->list[k] == a.words[0].text) index = static_cast<int>(k);
      } else {
        index = _wtoiOr(a.words[0].text, -1);
      }
      if (index < 0 || index >= static_cast<int>(t->list.size()))
        return {false, L"the list " + a.target + L" has no entry " + a.words[0].text};
      bool twice = a.words.size() > 1 && a.words[1].text == L"double";
      t->value = std::to_wstring(index);
      // A popup list reports a plain selection even when the script asks for a double click.
      fire(*t, twice && kind == L"list_box" ? CBR_DOUBLE_CLICK : CBR_SELECT, 0, 0);
      return {true, changes(before)};
    }
    if (a.verb == V::Press) {
      long x = 0, y = 0;
      if (!a.words.empty()) {
        const std::wstring& p = a.words[0].text;
        // The position is written as one word, so "12,5" gives x 12 and y 5. A part that is not a
        // number becomes 0. The position reaches the callback for button and image_button tiles;
        // other tiles report 0, 0.
        x = _wtoiOr(p.substr(0, p.find(L',')), 0);
        y = _wtoiOr(p.substr(p.find(L',') + 1), 0);
      }
      if (kind == L"toggle") {
        // Pressing a toggle flips it, while pressing a radio button can only turn it on. It goes
        // off when another button of its cluster is chosen.
        setValue(*t, t->value == L"1" ? L"0" : L"1");
        fire(*t, CBR_SELECT, 0, 0);
      } else if (kind == L"radio_button") {
        setValue(*t, L"1");
        fire(*t, CBR_SELECT, 0, 0);
      } else if (kind == L"button" || kind == L"image_button") {
        press(*t, CBR_SELECT, x, y);
      } else {
        return {false, L"a " + kind + L" cannot be pressed"};
      }
      return {true, changes(before)};
    }
    return {false, L"a DCL dialog has no " + a.line};
  }

  bool writePicture(const std::wstring& path) const override;

  bool running() const override { return running_; }
  // Only marks the dialog as finished. The object must outlive this call, because it is usually
  // reached from a callback while fire and apply are still working on the dialog; ads_start_dialog
  // frees it after play.
  void end(int status) override {
    running_ = false;
    status_ = status;
  }
  int status() const override { return status_; }

  // Stores a value and keeps a radio cluster and its buttons in step, without running callbacks.
  // With b on, turning a on sets b to "0" and the cluster's value to "a". Turning off the chosen
  // button empties the cluster's value.
  void setValue(TileRt& t, const std::wstring& v) {
    t.value = v;
    if (t.cluster && v == L"1") {
      for (TileRt& o : tiles_)
        if (o.cluster == t.cluster && &o != &t) o.value = L"0";
      t.cluster->value = t.key;
    } else if (t.cluster && v == L"0" && t.cluster->value == t.key) {
      t.cluster->value.clear();
    }
    // The other direction: a cluster's value is the key of the chosen button. A key that none of
    // its buttons has leaves them all at "0".
    if (isRadioCluster(t.def->kind)) {
      for (TileRt& o : tiles_)
        if (o.cluster == &t) o.value = o.key == v ? L"1" : L"0";
    }
  }

  std::vector<TileRt>& tiles() { return tiles_; }
  const Tile& root() const { return root_; }

 private:
  // Accepts a number only if it uses up the whole string, so "12x" and an empty string both give
  // the fallback instead of 12 or 0.
  static int _wtoiOr(const std::wstring& s, int otherwise) {
    if (s.empty()) return otherwise;
    wchar_t* end = nullptr;
    long v = std::wcstol(s.c_str(), &end, 10);
    return end && *end == 0 ? static_cast<int>(v) : otherwise;
  }

  // Marks a tile outside any radio cluster. Zero will not do, since it is the index of the first
  // tile.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Every tile in writing order; a radio button belongs to the nearest radio cluster around it.
  void collect(const Tile& t, std::size_t cluster) {
    // The root gets no entry in tiles_, as title_ stands for it. Its children therefore start with
    // no cluster around them.
    std::size_t index = kNone;
    if (&t != &root_) {
      TileRt rt;
      rt.def = &t;
      rt.key = t.attr(L"key");
      rt.value = t.attr(L"value");
      rt.disabled = t.attr(L"is_enabled") == L"false";
      // An unset popup list starts on its first entry, and unset toggles and radio buttons start
      // off, so that code comparing these values does not meet an empty string.
      if (t.kind == L"popup_list" && rt.value.empty()) rt.value = L"0";
      if ((t.kind == L"toggle" || t.kind == L"radio_button") && rt.value.empty()) rt.value = L"0";
      // Clusters are recorded as indexes at this stage, because push_back may move the elements
      // and leave pointers dangling. clusterOf_ grows together with tiles_, so one index serves
      // both.
      index = tiles_.size();
      tiles_.push_back(rt);
      clusterOf_.push_back(cluster);
      // If two tiles share a key, the later one is found by it. The earlier one is still drawn and
      // described.
      if (!rt.key.empty()) byKey_[rt.key] = index;
    }
    for (const Tile& c : t.children) collect(c, isRadioCluster(t.kind) ? index : cluster);
  }

  // Runs once tiles_ has its final size, which makes pointers into it safe to keep. A button's own
  // value "1" is taken first and the cluster's value attribute second, so the attribute decides
  // when the two disagree.
  void linkClusters() {
    for (std::size_t k = 0; k < tiles_.size(); ++k)
      if (clusterOf_[k] != kNone && tiles_[k].def->kind == L"radio_button")
        tiles_[k].cluster = &tiles_[clusterOf_[k]];
    for (TileRt& b : tiles_)
      if (b.cluster && b.value == L"1") b.cluster->value = b.key;
    for (TileRt& c : tiles_)
      if (isRadioCluster(c.def->kind) && !c.def->attr(L"value").empty())
        setValue(c, c.def->attr(L"value"));
  }

  // Runs the tile's action, or the dialog's default callback if it has none. With neither, nothing
  // happens and the new value simply stays.
  void fire(TileRt& t, int reason, long x, long y) {
    CLIENTFUNC f = t.action ? t.action : default_;
    if (!f) return;
    ads_callback_packet p{};
    p.dialog = this;
    p.tile = &t;
    // The callback gets a copy of the value, so setting the tile from inside it does not change
    // the text it is reading. The copy is gone after the call, so a callback that wants to keep
    // the text must copy it.
    std::vector<ACHAR> value(t.value.begin(), t.value.end());
    value.push_back(0);
    p.value = value.data();
    p.client_data = t.clientData;
    p.reason = reason;
    p.x = x;
    p.y = y;
    f(&p);
  }

  // A button with a callback, its own or the default one, does not close the dialog by itself: the
  // callback has to call ads_done_dialog. Only without a callback do the is_default and is_cancel
  // attributes end it with DLGOK or DLGCANCEL.
  void press(TileRt& t, int reason, long x, long y) {
    if (t.action || default_) {
      fire(t, reason, x, y);
      return;
    }
    if (t.def->flag(L"is_default"))
      end(DLGOK);
    else if (t.def->flag(L"is_cancel"))
      end(DLGCANCEL);
  }

  // One entry for each tile in the order of tiles_, then the title last. changes depends on
  // exactly this layout.
  std::vector<std::pair<std::wstring, int>> snapshot() const {
    std::vector<std::pair<std::wstring, int>> s;
    for (const TileRt& t : tiles_) s.push_back({t.value, t.disabled ? 1 : 0});
    s.push_back({title_.value, 0});
    return s;
  }

  std::wstring changes(const std::vector<std::pair<std::wstring, int>>& before) const {
    std::wstring out;
    for (std::size_t k = 0; k < tiles_.size() && k < before.size(); ++k) {
      const TileRt& t = tiles_[k];
      // A tile without a key has no name to report, so its changes are left out of the reply.
      if (t.key.empty()) continue;
      if (t.value != before[k].first)
        out += (out.empty() ? L"" : L"; ") + t.key + L" = \"" + t.value + L"\"";
      if ((t.disabled ? 1 : 0) != before[k].second)
        out += (out.empty() ? L"" : L"; ") + t.key + (t.disabled ? L" disabled" : L" enabled");
    }
    if (!before.empty() && title_.value != before.back().first)
      out += std::wstring(out.empty() ? L"" : L"; ") + L"title = \"" + title_.value + L"\"";
    return out;
  }

  int fileId_;
  std::wstring name_;
  // This dialog's own copy of the definition. The def pointers of tiles_ and title_ lead into it,
  // so it must not be changed or replaced after construction.
  Tile root_;
  CLIENTFUNC default_;
  std::vector<TileRt> tiles_;
  TileRt title_;
  std::vector<std::size_t> clusterOf_;
  std::map<std::wstring, std::size_t> byKey_;
  bool running_ = true;
  // What ads_start_dialog reports if play stops before anything has called end.
  int status_ = DLGCANCEL;
};

// The picture: the tiles laid out in character cells (rows side by side, columns and the
// dialog one under another, boxed clusters with a frame), drawn in pixels, y down.
struct Box {
  int w = 0, h = 0;
};

bool isRowKind(const std::wstring& k) {
  return k == L"row" || k == L"boxed_row" || k == L"radio_row" || k == L"boxed_radio_row" ||
         k == L"concatenation";
}
// A dialog without tiles still counts as a container, so it is given its frame and title.
bool isContainer(const Tile& t) { return !t.children.empty() || t.kind == L"dialog"; }
bool isBoxed(const std::wstring& k) { return k.rfind(L"boxed_", 0) == 0; }

// Works out a tile's size in cells. A leaf takes its label plus 2 and any edit width, unless width
// or height is written: an edit box labelled "E1" with edit_width 8 is 2 + 2 + 8 = 12 wide. A
// container is sized from its children alone.
Box measure(const Tile& t) {
  if (!isContainer(t)) {
    int w = static_cast<int>(t.attr(L"label").size()) + 2;
    if (t.kind == L"edit_box" || t.kind == L"popup_list") w += cells(t, L"edit_width", 10);
    if (t.kind == L"list_box" || t.kind == L"image" || t.kind == L"image_button")
      w = std::max(w, 10);
    w = std::max(cells(t, L"width", w), 1);
    int h = cells(t, L"height",
                  t.kind == L"list_box"                             ? 10
                  : t.kind == L"image" || t.kind == L"image_button" ? 3
                                                                    : 1);
    if (t.kind == L"spacer") w = cells(t, L"width", 1), h = cells(t, L"height", 1);
    return {w, h};
  }
  Box b;
  bool across = isRowKind(t.kind);
  for (const Tile& c : t.children) {
    Box cb = measure(c);
    // A gap of one cell follows each child in a row, the last one too, so two children 5 wide need
    // 12. Painter::draw moves on by the same steps, and the two have to be changed together.
    if (across)
      b.w += cb.w + 1, b.h = std::max(b.h, cb.h);
    else
      b.h += cb.h, b.w = std::max(b.w, cb.w);
  }
  // One cell on each side for the frame; draw moves the children in by one cell to match.
  if (isBoxed(t.kind) || t.kind == L"dialog") b.w += 2, b.h += 2;
  return b;
}

// Turns the measured tiles into drawing primitives collected in record. It keeps a reference to
// the state map, which must outlive it. Coordinates are in pixels with y down until pt flips them.
class Painter {
 public:
  explicit Painter(const std::map<const Tile*, const TileRt*>& state) : state_(state) {}
  kvgi::Record record;

  void rect(int x, int y, int w, int h, int colour, bool fill = false) {
    kvgi::Primitive p;
    p.kind = fill ? kvgi::PrimitiveKind::kPolygon : kvgi::PrimitiveKind::kPolyline;
    p.closed = true;
    p.traits.color.setColorIndex(static_cast<Adesk::Int16>(colour));
    if (fill) p.traits.fillType = kAcGiFillAlways;
    p.points = {pt(x, y), pt(x + w, y), pt(x + w, y + h), pt(x, y + h)};
    record.primitives.push_back(p);
  }
  void line(int x1, int y1, int x2, int y2, int colour) {
    kvgi::Primitive p;
    p.traits.color.setColorIndex(static_cast<Adesk::Int16>(colour));
    p.points = {pt(x1, y1), pt(x2, y2)};
    record.primitives.push_back(p);
  }
  void text(int x, int y, const std::wstring& s, int colour) {
    if (s.empty()) return;
    kvgi::Primitive p;
    p.kind = kvgi::PrimitiveKind::kText;
    p.traits.color.setColorIndex(static_cast<Adesk::Int16>(colour));
    // y is the top of a text line, and the text is placed 12 pixels below it within the 16 pixel
    // cell.
    p.center = pt(x, y + kCellHeight - 4);
    p.height = 10;
    p.text = s;
    record.primitives.push_back(p);
  }

  // A list entry, its fields at the tile's tab stops.
  void entry(int x, int y, const std::wstring& s, const std::wstring& tabs, int colour) {
    for (const kvdcl::TabField& f : kvdcl::tabFields(s, tabs))
      text(x + f.column * kCellWidth, y, f.text, colour);
  }

  // Draws a tile with its top left corner at a cell position, then its children from there. Later
  // primitives go over earlier ones, so a frame or highlight is added before the text it carries.
  void draw(const Tile& t, int cx, int cy) {
    Box b = measure(t);
    int x = cx * kCellWidth, y = cy * kCellHeight;
    int w = b.w * kCellWidth, h = b.h * kCellHeight;
    auto it = state_.find(&t);
    const TileRt* rt = it == state_.end() ? nullptr : it->second;
    int ink = rt && rt->disabled ? 8 : 7;
    // The caption of a dialog comes from its state and not from the label attribute, so a title
    // changed with ads_set_tile shows in the picture.
    std::wstring label = t.kind == L"dialog" && rt ? rt->value : t.attr(L"label");
    if (isContainer(t)) {
      if (isBoxed(t.kind) || t.kind == L"dialog") {
        rect(x, y, w, h, t.kind == L"dialog" ? 7 : 8);
        text(x + 4, y, label, ink);
        cx += 1, cy += 1;
      }
      bool across = isRowKind(t.kind);
      for (const Tile& c : t.children) {
        Box cb = measure(c);
        draw(c, cx, cy);
        if (across)
          cx += cb.w + 1;
        else
          cy += cb.h;
      }
      return;
    }
    const std::wstring value = rt ? rt->value : L"";
    const std::wstring& k = t.kind;
    if (k == L"button") {
      rect(x, y + 1, w, h - 2, ink);
      text(x + 4, y, label, ink);
    } else if (k == L"toggle" || k == L"radio_button") {
      rect(x + 2, y + 4, 8, 8, ink, value == L"1");
      text(x + 14, y, label, ink);
    } else if (k == L"edit_box") {
      text(x, y, label, ink);
      // The field starts one character after the label, at 24 pixels for "E1". It keeps at least
      // one cell even when the written width is too small for the label.
      int lx = static_cast<int>(label.size() + 1) * kCellWidth;
      rect(x + lx, y + 1, std::max(w - lx, kCellWidth), h - 2, ink);
      text(x + lx + 2, y, value, ink);
    } else if (k == L"popup_list" || k == L"list_box") {
      int top = y;
      // A label takes the first line and the list gets the rest, at least one line of it.
      if (!label.empty()) text(x, y, label, ink), top += kCellHeight;
      int lh = std::max(y + h - top, kCellHeight);
      rect(x, top, w, lh, ink);
      int chosen = value.empty() ? -1 : std::wcstol(value.c_str(), nullptr, 10);
      // A closed popup shows just its chosen entry, and nothing if the value does not name one.
      if (rt && k == L"popup_list" && chosen >= 0 && chosen < static_cast<int>(rt->list.size()))
        entry(x + 2, top, rt->list[static_cast<std::size_t>(chosen)], t.attr(L"tabs"), ink);
      if (rt && k == L"list_box")
        for (int r = 0; r < static_cast<int>(rt->list.size()) && (r + 1) * kCellHeight <= lh; ++r) {
          if (r == chosen) rect(x + 1, top + r * kCellHeight, w - 2, kCellHeight, 5, true);
          entry(x + 2, top + r * kCellHeight, rt->list[static_cast<std::size_t>(r)],
                t.attr(L"tabs"), ink);
        }
    } else if (k == L"image" || k == L"image_button") {
      rect(x, y, w, h, ink);
      if (rt) image(*rt, x, y, w, h);
    } else if (k == L"text" || k == L"text_part") {
      // Text set while the dialog runs takes the place of the label, which shows as long as the
      // value is empty.
      text(x, y, value.empty() ? label : value, t.flag(L"is_error_tile") ? 1 : ink);
    }
  }

 private:
  // The picture has y going up while the layout has it going down, so y is negated here.
  // writePicture sets its window below zero for the same reason.
  static AcGePoint3d pt(int x, int y) { return AcGePoint3d(x, -y, 0); }

  // Gives the symbolic colours that validColour accepts a colour index that can be drawn: 250 for
  // the backgrounds and 7 for foreground and lines. Colour 0 is drawn as background too.
  static int colourOf(int c) {
    if (c == BGLCOLOR || c == DBGLCOLOR) return 250;
    if (c == DFGLCOLOR || c == LINELCOLOR) return 7;
    return c == 0 ? 250 : c;
  }

  // Image calls clipped to the tile.
  void image(const TileRt& rt, int x, int y, int w, int h) {
    for (const ImageCall& c : rt.image) {
      if (c.kind == ImageCall::Fill) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x1 + c.x2, y2 = c.y1 + c.y2;
        // A negative width or height extends the fill to the left or upwards: x1 10 with width -4
        // covers 6 to 10. The ends are put in order so that the test for an empty area after
        // clamping works.
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        x1 = std::clamp(x1, 0, w), x2 = std::clamp(x2, 0, w);
        y1 = std::clamp(y1, 0, h), y2 = std::clamp(y2, 0, h);
        if (x2 > x1 && y2 > y1) rect(x + x1, y + y1, x2 - x1, y2 - y1, colourOf(c.color), true);
      } else if (c.kind == ImageCall::Vector) {
        double ax = c.x1, ay = c.y1, bx = c.x2, by = c.y2;
        if (clipLine(ax, ay, bx, by, w, h))
          line(x + static_cast<int>(ax), y + static_cast<int>(ay), x + static_cast<int>(bx),
               y + static_cast<int>(by), colourOf(c.color));
      } else if (c.kind == ImageCall::Slide) {
        slide(c, x, y, w, h);
      }
    }
  }

  // A slide fitted into its rectangle as slide images show it; fills drawn as their outline.
  void slide(const ImageCall& c, int x, int y, int w, int h) {
    kvgi::Slide s;
    // A slide that cannot be read leaves its area as it was; the other image calls are still
    // drawn.
    if (kvgi::readSlide(slidePath(c.slide), s) != kvgi::kSlideOk) return;
    const kvgi::SlideFit fit = kvgi::fitSlide(s, std::abs(c.x2), std::abs(c.y2));
    if (fit.empty()) return;
    for (const kvgi::SlideShape& shape : kvgi::slideShapes(s)) {
      const std::size_t n = shape.points.size();
      // A filled shape gets one more edge, from its last point back to the first, so a triangle
      // has three. For an empty shape n - 1 wraps round to a huge number, and the n > 1 test in
      // the loop is what stops it from being used.
      const std::size_t edges = shape.filled && n > 2 ? n : n - 1;
      for (std::size_t i = 0; n > 1 && i < edges; ++i) {
        const kvgi::SlidePoint a = fit.toPixel(shape.points[i]);
        const kvgi::SlidePoint b = fit.toPixel(shape.points[(i + 1) % n]);
        double ax = c.x1 + a.x, ay = c.y1 + a.y, bx = c.x1 + b.x, by = c.y1 + b.y;
        if (clipLine(ax, ay, bx, by, w, h))
          line(x + static_cast<int>(ax), y + static_cast<int>(ay), x + static_cast<int>(bx),
               y + static_cast<int>(by), colourOf(shape.color));
      }
    }
  }

  // A bare slide name ("name" or "lib(name)") is looked for as findfile does.
  static std::wstring slidePath(const std::wstring& name) {
    // A name with a folder or drive is taken as it stands, without a search.
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return name;
    const std::size_t open = name.find(L'(');
    if (open != std::wstring::npos) {
      std::wstring lib = kvlisp::findFile(name.substr(0, open) + L".slb");
      if (lib.empty()) return name;
      // Only the library is searched for. Its four-character extension is cut off and the slide's
      // name put back, so "parts(bolt)" found as /lib/parts.slb becomes "/lib/parts(bolt)".
      return lib.substr(0, lib.size() - 4) + name.substr(open);
    }
    std::wstring file = name;
    if (file.find(L'.') == std::wstring::npos) file += L".sld";
    std::wstring found = kvlisp::findFile(file);
    return found.empty() ? name : found;
  }

  // Liang-Barsky against [0,w] x [0,h].
  static bool clipLine(double& x1, double& y1, double& x2, double& y2, int w, int h) {
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, w - x1, y1, h - y1};
    for (int i = 0; i < 4; ++i) {
      // The line runs parallel to this edge, so there is no crossing to compute and dividing would
      // be by zero. It is either wholly outside this edge or not limited by it.
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      double r = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
      if (t0 > t1) return false;
    }
    // Both new ends are computed from the old start, so it is saved before x1 and y1 are
    // overwritten.
    double ox = x1, oy = y1;
    x1 = ox + t0 * dx, y1 = oy + t0 * dy, x2 = ox + t1 * dx, y2 = oy + t1 * dy;
    return true;
  }

  const std::map<const Tile*, const TileRt*>& state_;
};

bool DclDialog::writePicture(const std::wstring& path) const {
  std::map<const Tile*, const TileRt*> state;
  for (const TileRt& t : tiles_) state[t.def] = &t;
  // The root has no entry in tiles_, so the title is added under it by hand; draw finds the
  // caption this way.
  state[&root_] = &title_;
  Painter painter(state);
  painter.draw(root_, 0, 0);
  Box b = measure(root_);
  kvgi::PictureOptions options;
  // The picture has a margin of 8 pixels on each side. A dialog of 20 by 5 cells gives 176 by 96
  // pixels and a window from (-8,-88) to (168,8). The clamp limits the bitmap but not the window,
  // so a very large dialog is still covered whole.
  options.width = std::clamp(b.w * kCellWidth + 16, 64, 4096);
  options.height = std::clamp(b.h * kCellHeight + 16, 64, 4096);
  options.blackBackground = true;
  options.fitExtents = false;
  options.windowMin = AcGePoint2d(-8, -(b.h * kCellHeight + 8));
  options.windowMax = AcGePoint2d(b.w * kCellWidth + 8, 8);
  kvgi::PictureFormat format = kvgi::PictureFormat::kPng;
  kvgi::formatFromPath(path, format);
  return kvgi::writePicture(painter.record, path, format, options) == Acad::eOk;
}

// Turns a handle into a dialog, or null if it is stale or null. The pointer is only compared with
// the registry, not followed, so a handle to a deleted dialog can be tested.
DclDialog* live(ads_hdlg h) {
  auto* d = static_cast<DclDialog*>(h);
  return liveDialogs().count(d) ? d : nullptr;
}

// The list being filled between ads_start_list and ads_end_list. ads_add_list takes no handle, so
// there is one for the whole program, and starting another list replaces it. The tile is kept by
// key and looked up again on each call.
struct OpenList {
  DclDialog* dialog = nullptr;
  std::wstring key;
  int operation = 0;
  int index = 0;
};
OpenList& openList() {
  static OpenList l;
  return l;
}
struct OpenImage {
  DclDialog* dialog = nullptr;
  std::wstring key;
};
OpenImage& openImage() {
  static OpenImage i;
  return i;
}

// The open list and open image are reset first if they belong to this dialog, so that neither
// keeps a pointer to freed memory.
void release(DclDialog* d) {
  if (openList().dialog == d) openList() = {};
  if (openImage().dialog == d) openImage() = {};
  liveDialogs().erase(d);
  delete d;
}

// Copies what fits and always ends it with a zero: "Viga" into a buffer of 3 gives "Vi". Cutting
// the text short still counts as RTNORM; a null buffer or a size below 1 is the error.
int copyOut(const std::wstring& text, ACHAR* buf, int maxlen) {
  if (!buf || maxlen <= 0) return RTERROR;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(maxlen - 1));
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buf);
  buf[n] = 0;
  return RTNORM;
}

bool validColour(int c) {
  return (c >= 0 && c <= 255) || c == BGLCOLOR || c == DBGLCOLOR || c == DFGLCOLOR ||
         c == LINELCOLOR;
}

TileRt* imageTile() {
  OpenImage& i = openImage();
  if (!i.dialog || !liveDialogs().count(i.dialog)) return nullptr;
  return i.dialog->find(i.key.c_str());
}

}  // namespace

// Copies the tile's state for a test. When it returns false, the caller's state is left as it was.
bool tileState(ads_hdlg hdlg, const std::wstring& key, TileState& state) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key.c_str()) : nullptr;
  if (!t) return false;
  state.kind = t->def->kind;
  state.value = t->value;
  state.mode = t->mode;
  state.disabled = t->disabled;
  state.list = t->list;
  state.image = t->image;
  state.clientData = t->clientData;
  return true;
}

int dialogsNeverStarted() {
  int n = 0;
  for (DclDialog* d : liveDialogs()) n += d->started ? 0 : 1;
  return n;
}

int loadedDclFiles() { return static_cast<int>(files().byId.size()); }

}  // namespace kvdcl

using namespace kvdcl;

int ads_load_dialog(const ACHAR* dclfile, int* dcl_id) {
  // Set before anything can fail, so a caller that ignores the return code is left with an id that
  // no file has.
  if (dcl_id) *dcl_id = -1;
  if (!dclfile || !dcl_id) return RTERROR;
  std::wstring name = dclfile;
  std::size_t slash = name.find_last_of(L"\\/");
  std::size_t dot = name.rfind(L'.');
  // A dot counts as an extension only after the last separator: "a.b/panel" becomes
  // "a.b/panel.dcl", while "panel.txt" stays as it is.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) name += L".dcl";
  std::wstring found = kvlisp::findFile(name);
  if (found.empty()) {
    kved::writeTranscriptLine(L"** " + name + L": the dialog file is not found **");
    return RTERROR;
  }
  // The file is read into a local first, so a failed read uses up no id and leaves no half-read
  // file registered.
  LoadedFile f;
  std::wstring error;
  if (!readDclFile(found, f.file, error)) {
    kved::writeTranscriptLine(L"** " + error + L" **");
    return RTERROR;
  }
  f.file.path = found;
  int id = files().next++;
  files().byId[id] = std::move(f);
  *dcl_id = id;
  return RTNORM;
}

int ads_unload_dialog(int dcl_id) {
  auto it = files().byId.find(dcl_id);
  if (it == files().byId.end()) return RTERROR;
  // The dialogs are gathered first and released afterwards, because release erases from the set
  // this loop walks. It also means that finding a started dialog stops the unload before anything
  // has been freed.
  std::vector<DclDialog*> mine;
  for (DclDialog* d : liveDialogs())
    if (d->fileId() == dcl_id) {
      if (d->started) return RTERROR;  // still running
      mine.push_back(d);
    }
  for (DclDialog* d : mine) release(d);
  files().byId.erase(it);
  return RTNORM;
}

int ads_new_positioned_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, int, int,
                              ads_hdlg* hdlg) {
  // The two position arguments are ignored; the dialog is made just as ads_new_dialog makes it.
  return ads_new_dialog(dlgname, dcl_id, def_callback, hdlg);
}

int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg) {
  if (hdlg) *hdlg = nullptr;
  if (!dlgname || !hdlg) return RTERROR;
  auto it = files().byId.find(dcl_id);
  if (it == files().byId.end()) return RTERROR;
  auto d = it->second.file.dialogs.find(dlgname);
  if (d == it->second.file.dialogs.end()) {
    kved::writeTranscriptLine(std::wstring(L"** The dialog ") + dlgname + L" is not in " +
                              it->second.file.path + L" **");
    return RTERROR;
  }
  // From here the registry owns the dialog. It is freed when its play ends, when its file is
  // unloaded before it was started, or by ads_term_dialog.
  auto* dialog = new DclDialog(dcl_id, dlgname, d->second, def_callback);
  liveDialogs().insert(dialog);
  *hdlg = dialog;
  return RTNORM;
}

int ads_start_dialog(ads_hdlg hdlg, int* status) {
  DclDialog* d = live(hdlg);
  if (!d || d->started) return RTERROR;
  // Must be set before play: callbacks run inside playDialog, and from there ads_done_dialog
  // accepts only a started dialog while ads_unload_dialog must refuse its file.
  d->started = true;
  int s = kved::playDialog(*d);
  if (status) *status = s;
  // The handle is stale from here on, so a dialog can be played once and has to be made again for
  // a second time.
  release(d);
  return RTNORM;
}

int ads_done_dialog(ads_hdlg hdlg, int status) {
  DclDialog* d = live(hdlg);
  // The first call decides the status. A second one from the same callback finds the dialog no
  // longer running and gets RTERROR.
  if (!d || !d->started || !d->running()) return RTERROR;
  d->end(status);
  return RTNORM;
}

int ads_term_dialog() {
  // Works on a copy, since release removes entries from the set. Started dialogs are only ended
  // here, because their ads_start_dialog calls are still on the stack and release them on the way
  // out.
  std::vector<DclDialog*> all(liveDialogs().begin(), liveDialogs().end());
  for (DclDialog* d : all) {
    if (d->started)
      d->end(DLGALLDONE);
    else
      release(d);
  }
  return RTNORM;
}

int ads_action_tile(ads_hdlg hdlg, const ACHAR* key, CLIENTFUNC tilefunc) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t) return RTERROR;
  // Replaces any earlier action. A null function takes the tile back to the dialog's default
  // callback.
  t->action = tilefunc;
  return RTNORM;
}

int ads_client_data_tile(ads_hdlg hdlg, const ACHAR* key, void* clientdata) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t) return RTERROR;
  t->clientData = clientdata;
  return RTNORM;
}

int ads_set_tile(ads_hdlg hdlg, const ACHAR* key, const ACHAR* value) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t || !value) return RTERROR;
  // No callback runs for a value set by the program, so callbacks can set tiles, even their own,
  // without calling themselves again.
  d->setValue(*t, value);
  return RTNORM;
}

int ads_get_tile(ads_hdlg hdlg, const ACHAR* key, ACHAR* value, int maxlen) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t) {
    copyOut(L"", value, maxlen);
    return RTERROR;
  }
  return copyOut(t->value, value, maxlen);
}

int ads_get_attr_string(ads_htile tile, const ACHAR* attr, ACHAR* value, int maxlen) {
  auto* t = static_cast<TileRt*>(tile);
  bool ok = false;
  // A tile handle is a bare address, so it is compared with the tiles of the live dialogs before
  // use. The cost grows with the number of open tiles.
  for (DclDialog* d : liveDialogs())
    for (TileRt& c : d->tiles()) ok = ok || &c == t;
  if (!ok || !attr) {
    copyOut(L"", value, maxlen);
    return RTERROR;
  }
  return copyOut(t->def->attr(attr), value, maxlen);
}

int ads_get_attr(ads_hdlg hdlg, const ACHAR* key, const ACHAR* attr, ACHAR* value, int maxlen) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t || !attr) {
    copyOut(L"", value, maxlen);
    return RTERROR;
  }
  // Attributes come from the definition as written, so asking for "value" gives the initial one
  // even after ads_set_tile. ads_get_tile returns the current one.
  return copyOut(t->def->attr(attr), value, maxlen);
}

int ads_mode_tile(ads_hdlg hdlg, const ACHAR* key, int mode) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t || mode < MODE_ENABLE || mode > MODE_FLIP) return RTERROR;
  t->mode = mode;
  if (mode == MODE_ENABLE) t->disabled = false;
  if (mode == MODE_DISABLE) t->disabled = true;
  if (mode == MODE_FLIP) t->disabled = !t->disabled;
  return RTNORM;
}

int ads_start_list(ads_hdlg hdlg, const ACHAR* key, short operation, short index) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t || (t->def->kind != L"list_box" && t->def->kind != L"popup_list")) return RTERROR;
  if (operation != LIST_CHANGE && operation != LIST_APPEND && operation != LIST_NEW) return RTERROR;
  if (operation == LIST_CHANGE && (index < 0 || index >= static_cast<int>(t->list.size())))
    return RTERROR;
  // The old entries go at once, so starting a new list and ending it without adding anything
  // empties the tile.
  if (operation == LIST_NEW) t->list.clear();
  openList() = {d, key, operation, index};
  return RTNORM;
}

int ads_add_list(const ACHAR* item) {
  OpenList& l = openList();
  TileRt* t = l.dialog && liveDialogs().count(l.dialog) ? l.dialog->find(l.key.c_str()) : nullptr;
  if (!t || !item) return RTERROR;
  // Changing overwrites one entry after another from the start index. In a list of five, starting
  // at 3, two calls replace the last two entries and a third gets RTERROR. Appending and new lists
  // both simply add at the end.
  if (l.operation == LIST_CHANGE) {
    if (l.index >= static_cast<int>(t->list.size())) return RTERROR;
    t->list[static_cast<std::size_t>(l.index++)] = item;
  } else {
    t->list.push_back(item);
  }
  return RTNORM;
}

int ads_end_list() {
  OpenList& l = openList();
  // The tile has to be looked up before the reset, as l refers to the very object being cleared.
  TileRt* t = l.dialog && liveDialogs().count(l.dialog) ? l.dialog->find(l.key.c_str()) : nullptr;
  openList() = {};
  if (!t) return RTERROR;
  // The value stays while it names entries.
  bool names = !t->value.empty();
  std::size_t pos = 0;
  // The value may hold several indexes separated by blanks, and all must name an entry. After the
  // list shrinks to two entries, "0 2" fails at 2 and the whole value is reset: to "0" for a popup
  // list, to empty for a list box.
  while (names && pos < t->value.size()) {
    std::size_t blank = t->value.find(L' ', pos);
    std::wstring word =
        t->value.substr(pos, blank == std::wstring::npos ? std::wstring::npos : blank - pos);
    wchar_t* end = nullptr;
    long v = std::wcstol(word.c_str(), &end, 10);
    names = !word.empty() && end && *end == 0 && v >= 0 && v < static_cast<long>(t->list.size());
    pos = blank == std::wstring::npos ? t->value.size() : blank + 1;
  }
  if (!names) t->value = t->def->kind == L"popup_list" ? L"0" : L"";
  return RTNORM;
}

int ads_dimensions_tile(ads_hdlg hdlg, const ACHAR* key, short* cx, short* cy) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t || !cx || !cy) return RTERROR;
  const Tile& def = *t->def;
  int w = cells(def, L"width", std::max<int>(10, static_cast<int>(def.attr(L"label").size()) + 2));
  int h = cells(def, L"height", def.kind == L"list_box" ? 10 : 1);
  if (def.kind == L"image" || def.kind == L"image_button") {
    // Image code often draws by this size, so it is kept at one cell or more even where a small
    // fraction rounds to 0. Without written sizes an image is 10 by 3 cells, as in measure.
    w = std::max(1, cells(def, L"width", 10));
    h = std::max(1, cells(def, L"height", 3));
  }
  *cx = static_cast<short>(w * kCellWidth);
  *cy = static_cast<short>(h * kCellHeight);
  return RTNORM;
}

int ads_start_image(ads_hdlg hdlg, const ACHAR* key) {
  DclDialog* d = live(hdlg);
  TileRt* t = d ? d->find(key) : nullptr;
  if (!t || (t->def->kind != L"image" && t->def->kind != L"image_button")) return RTERROR;
  // Calls recorded earlier for this tile are kept, and new ones are drawn over them.
  openImage() = {d, key};
  return RTNORM;
}

int ads_fill_image(int x1, int y1, int width, int height, int color) {
  TileRt* t = imageTile();
  if (!t || !validColour(color)) return RTERROR;
  // Calls are recorded as given, even when they reach outside the tile; Painter clips them when
  // the picture is drawn.
  t->image.push_back({ImageCall::Fill, x1, y1, width, height, color, L""});
  return RTNORM;
}

int ads_vector_image(int x1, int y1, int x2, int y2, int color) {
  TileRt* t = imageTile();
  if (!t || !validColour(color)) return RTERROR;
  t->image.push_back({ImageCall::Vector, x1, y1, x2, y2, color, L""});
  return RTNORM;
}

int ads_slide_image(int x1, int y1, int width, int height, const ACHAR* slnam) {
  TileRt* t = imageTile();
  // The name is not looked up here, so a slide that does not exist still returns RTNORM and later
  // draws nothing.
  if (!t || !slnam) return RTERROR;
  // Read when the picture is drawn, as the platform reads it when the tile is shown.
  t->image.push_back({ImageCall::Slide, x1, y1, width, height, 0, slnam});
  return RTNORM;
}

int ads_end_image() {
  // Checked before the reset, so the result tells whether an image was still open on a live
  // dialog.
  bool open = imageTile() != nullptr;
  openImage() = {};
  return open ? RTNORM : RTERROR;
}

std::vector<kvdcl::TabField> kvdcl::tabFields(const std::wstring& entry, const std::wstring& tabs) {
  std::vector<int> stops;
  for (const wchar_t* p = tabs.c_str(); *p != L'\0';) {
    wchar_t* end = nullptr;
    const double stop = std::wcstod(p, &end);
    // Reading ends at the first thing that is not a number, and the stops before it still count.
    // The search below expects them in rising order.
    if (end == p) break;
    stops.push_back(static_cast<int>(stop));
    p = end;
  }
  std::vector<TabField> fields;
  int column = 0;
  for (std::size_t from = 0;;) {
    const std::size_t tab = entry.find(L'\t', from);
    fields.push_back({column, entry.substr(from, tab == std::wstring::npos ? tab : tab - from)});
    if (tab == std::wstring::npos) return fields;
    const int reached = column + static_cast<int>(fields.back().text.size());
    // The next stop must lie beyond the end of the text, so a field ending exactly on a stop moves
    // to the one after. With stops 10 and 20, "a", "b" and "c" start at 0, 10 and 20. Without
    // stops, text ending at 5 leads to 8 and text ending at 8 to 16.
    auto next = std::upper_bound(stops.begin(), stops.end(), reached);
    column = next != stops.end() ? *next : (reached / 8 + 1) * 8;
    from = tab + 1;
  }
}
