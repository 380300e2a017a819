// Selection filters: DXF groups tested against an entity's list, with relational and logical
// operators and the xdata applications an entity must carry.
#include <cmath>
#include <string>
#include <vector>

#include "core/core.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/src/SelectionState.h"
#include "win/Codepage.h"

namespace {

// Decides whether a database entity passes a selection filter given as a result buffer chain. The
// chain is parsed into a tree of group tests, xdata requirements and logical operators, the tree
// is checked for operators that suit their value types, and then it is evaluated against the
// entity's list and application names. Parsing and checking must come before evaluation, which
// indexes children and applies operators without checking them again. Tree nodes point into the
// caller's filter chain, so that chain has to outlive the tree.
struct Node {
  enum class Kind { Test, Xdata, And, Or, Xor, Not } kind = Kind::And;
  // Borrowed from the filter chain and never released here; set for Test nodes and null for the
  // other kinds.
  const resbuf* group = nullptr;
  std::wstring op;  // relational operator of a test, empty for equality
  // Name patterns of an Xdata node; the entity must match each of them, in whatever order.
  std::vector<std::wstring> apps;
  std::vector<Node> children;
};

// Group 0 can arrive as RTDXF0 or as plain 0, so both are folded to 0 before codes are compared.
int codeOf(const resbuf* rb) { return rb->restype == RTDXF0 ? 0 : rb->restype; }

std::wstring text(const resbuf* rb) { return rb->resval.rstring ? rb->resval.rstring : L""; }

// Matches without regard to case and writes kind and closing only on success: "<or" gives Or and
// "OR>". On false the caller treats the text as a relational operator.
bool opening(const std::wstring& op, Node::Kind& kind, std::wstring& closing) {
  const std::wstring u = kvwin::toUpper(op);
  struct {
    const wchar_t* open;
    const wchar_t* close;
    Node::Kind kind;
  } static const pairs[] = {{L"<AND", L"AND>", Node::Kind::And},
                            {L"<OR", L"OR>", Node::Kind::Or},
                            {L"<XOR", L"XOR>", Node::Kind::Xor},
                            {L"<NOT", L"NOT>", Node::Kind::Not}};
  for (const auto& p : pairs) {
    if (u == p.open) {
      kind = p.kind;
      closing = p.close;
      return true;
    }
  }
  return false;
}

bool isClosing(const std::wstring& op) {
  const std::wstring u = kvwin::toUpper(op);
  return u == L"AND>" || u == L"OR>" || u == L"XOR>" || u == L"NOT>";
}

// Items up to the closing operator (or the end at the top); false for a list that does not
// parse. rb is left after what was read.
bool parseItems(const resbuf*& rb, std::vector<Node>& out, const std::wstring& closing) {
  std::wstring op;
  bool haveOp = false;
  while (rb) {
    if (rb->restype == -4) {
      const std::wstring t = text(rb);
      // Step past the operator before recursing, so a nested call starts at the first item of its
      // group and a closing operator is already consumed when that call returns.
      rb = rb->rbnext;
      if (isClosing(t)) {
        // A relational operator still waiting for its group, or a closer of another kind such as
        // "<OR" ended by "AND>", makes the list invalid. At the top level closing is empty, so a
        // stray closer fails here too.
        if (haveOp || kvwin::toUpper(t) != closing) return false;
        return true;
      }
      Node group;
      std::wstring inner;
      if (opening(t, group.kind, inner)) {
        if (haveOp) return false;
        if (!parseItems(rb, group.children, inner)) return false;
        // eval reads children[0] for Not and children[0] and children[1] for Xor without looking
        // at the size, so these counts must hold.
        if (group.kind == Node::Kind::Not && group.children.size() != 1) return false;
        if (group.kind == Node::Kind::Xor && group.children.size() != 2) return false;
        if (group.children.empty()) return false;
        out.push_back(std::move(group));
        continue;
      }
      // Two relational operators in a row are an error, since one operator applies to the single
      // group that follows it.
      if (haveOp) return false;
      op = t;
      haveOp = true;
      continue;
    }
    if (rb->restype == -3) {
      Node x;
      x.kind = Node::Kind::Xdata;
      rb = rb->rbnext;
      // The application names directly after the -3 marker belong to this node; the first item
      // with another code ends the run and is parsed as usual.
      while (rb && rb->restype == 1001) {
        x.apps.push_back(text(rb));
        rb = rb->rbnext;
      }
      out.push_back(std::move(x));
      haveOp = false;
      continue;
    }
    if (rb->restype == RTLB || rb->restype == RTLE || rb->restype == 1001) return false;
    Node t;
    t.kind = Node::Kind::Test;
    t.group = rb;
    t.op = haveOp ? op : L"";
    haveOp = false;
    out.push_back(std::move(t));
    rb = rb->rbnext;
  }
  // Running out of items is a proper end only at the top level, where closing is empty; inside a
  // group it means the closer is absent. A trailing operator without a group fails as well.
  return closing.empty() && !haveOp;
}

bool parse(const resbuf* filter, Node& root) {
  root = Node{};
  root.kind = Node::Kind::And;
  const resbuf* rb = filter;
  return parseItems(rb, root.children, L"");
}

bool compareNumbers(double a, double b, const std::wstring& op, bool integral) {
  // Integers compare exactly. For reals the tolerance grows with the filter value: b = 1000 allows
  // a difference of 1e-7, while values of magnitude below 1 keep 1e-10.
  const double tol = integral ? 0.0 : 1e-10 * std::max(1.0, std::fabs(b));
  if (op.empty() || op == L"=") return std::fabs(a - b) <= tol;
  if (op == L"*") return true;
  if (op == L"!=" || op == L"/=" || op == L"<>") return std::fabs(a - b) > tol;
  if (op == L"<") return a < b;
  if (op == L"<=") return a <= b + tol;
  if (op == L">") return a > b;
  if (op == L">=") return a >= b - tol;
  // "&" needs at least one common bit, "&=" needs all bits of the filter value. With a = 6 and b =
  // 3 the common part is 2, so "&" passes and "&=" fails.
  if (integral && op == L"&") return (static_cast<long long>(a) & static_cast<long long>(b)) != 0;
  if (integral && op == L"&=")
    return (static_cast<long long>(a) & static_cast<long long>(b)) == static_cast<long long>(b);
  return false;
}

bool validOp(const std::wstring& op, bool integral) {
  static const wchar_t* ops[] = {L"", L"=", L"*", L"!=", L"/=", L"<>", L"<", L"<=", L">", L">="};
  for (const wchar_t* o : ops)
    if (op == o) return true;
  return integral && (op == L"&" || op == L"&=");
}

// Splits a point operator into one per coordinate, dropping blanks: ">,>,*" tests x and y and
// accepts whatever z is. A single operator, the empty one included, is repeated for all three. Two
// parts stay two, which callers reject by size.
std::vector<std::wstring> splitOps(const std::wstring& op) {
  std::vector<std::wstring> out(1);
  for (wchar_t c : op) {
    if (c == L',')
      out.emplace_back();
    else if (c != L' ')
      out.back() += c;
  }
  if (out.size() == 1) out.assign(3, out[0]);
  return out;
}

// Picks the union member by the buffer's own group code, because reading another member would give
// a meaningless number.
double realOf(const resbuf* rb) {
  switch (kvcore::rbValueKind(rb->restype)) {
    case kvcore::RbValueKind::Short:
      return rb->resval.rint;
    case kvcore::RbValueKind::Long:
      return rb->resval.rlong;
    case kvcore::RbValueKind::Int64:
      return static_cast<double>(rb->resval.mnInt64);
    default:
      return rb->resval.rreal;
  }
}

// The filter's group code decides how both buffers are read, so the caller must pass two buffers
// of the same code, as test does.
bool matchGroup(const resbuf* have, const resbuf* want, const std::wstring& op) {
  switch (kvcore::rbValueKind(want->restype)) {
    case kvcore::RbValueKind::String: {
      const bool m = kved::wildcardMatch(text(have), text(want));
      if (op.empty() || op == L"=") return m;
      if (op == L"*") return true;
      if (op == L"!=" || op == L"/=" || op == L"<>") return !m;
      return false;
    }
    case kvcore::RbValueKind::Short:
    case kvcore::RbValueKind::Long:
    case kvcore::RbValueKind::Int64:
      return compareNumbers(realOf(have), realOf(want), op, true);
    case kvcore::RbValueKind::Real:
      return compareNumbers(have->resval.rreal, want->resval.rreal, op, false);
    case kvcore::RbValueKind::Point: {
      const std::vector<std::wstring> ops = splitOps(op);
      if (ops.size() != 3) return false;
      for (int i = 0; i < 3; ++i)
        if (!compareNumbers(have->resval.rpoint[i], want->resval.rpoint[i], ops[i], false))
          return false;
      return true;
    }
    case kvcore::RbValueKind::Name:
      return have->resval.rlname[0] == want->resval.rlname[0] &&
             have->resval.rlname[1] == want->resval.rlname[1];
    default:
      return false;
  }
}

// Rejects operators that do not suit the group's value type, such as "<" on a string or "&" on a
// real. matchGroup would just answer false for these, and an enclosing Not would turn that into a
// match.
bool validTest(const Node& n) {
  switch (kvcore::rbValueKind(n.group->restype == RTDXF0 ? 0 : n.group->restype)) {
    case kvcore::RbValueKind::String:
      return n.op.empty() || n.op == L"=" || n.op == L"*" || n.op == L"!=" || n.op == L"/=" ||
             n.op == L"<>";
    case kvcore::RbValueKind::Short:
    case kvcore::RbValueKind::Long:
    case kvcore::RbValueKind::Int64:
      return validOp(n.op, true);
    case kvcore::RbValueKind::Real:
      return validOp(n.op, false);
    case kvcore::RbValueKind::Point: {
      const std::vector<std::wstring> ops = splitOps(n.op);
      if (ops.size() != 3) return false;
      for (const std::wstring& o : ops)
        if (!validOp(o, false)) return false;
      return true;
    }
    case kvcore::RbValueKind::Name:
      return n.op.empty() || n.op == L"=";
    default:
      return false;
  }
}

bool validTree(const Node& n) {
  if (n.kind == Node::Kind::Test) return validTest(n);
  for (const Node& c : n.children)
    if (!validTree(c)) return false;
  return true;
}

// What an entity list leaves out has its default.
resbuf* defaultGroup(int code) {
  resbuf* rb = nullptr;
  switch (code) {
    case 62:
      rb = acutNewRb(62);
      rb->resval.rint = 256;
      break;
    case 6:
      rb = acutNewRb(6);
      rb->resval.rstring = kvcore::rbDupString(L"BYLAYER");
      break;
    case 60:
    case 67:
      rb = acutNewRb(code);
      rb->resval.rint = 0;
      break;
    case 370:
      rb = acutNewRb(370);
      rb->resval.rint = -1;
      break;
    case 48:
      rb = acutNewRb(48);
      rb->resval.rreal = 1.0;
      break;
    default:
      break;
  }
  return rb;
}

// What one entity offers for evaluation: a borrowed list, null when no test needs it, and copied
// application names.
struct Subject {
  const resbuf* list = nullptr;
  std::vector<std::wstring> apps;
};

bool test(const Node& n, const Subject& s) {
  const int code = codeOf(n.group);
  bool any = false;
  // A code may occur several times in a list, and one matching occurrence is enough. This holds
  // for "!=" too, which passes as soon as one occurrence differs.
  for (const resbuf* rb = s.list; rb && !any; rb = rb->rbnext) {
    if (rb->restype == -3) break;  // the xdata part is not a group of the entity
    if (codeOf(rb) == code) any = matchGroup(rb, n.group, n.op);
  }
  if (any) return true;
  // The default stands in only for a group that is absent. An entity without group 62 matches a
  // test for 256, but one carrying colour 1 fails it here before the default is tried.
  bool present = false;
  for (const resbuf* rb = s.list; rb && rb->restype != -3; rb = rb->rbnext)
    present = present || codeOf(rb) == code;
  if (present) return false;
  resbuf* fallback = defaultGroup(code);
  if (!fallback) return false;
  const bool m = matchGroup(fallback, n.group, n.op);
  acutRelRb(fallback);
  return m;
}

bool eval(const Node& n, const Subject& s) {
  switch (n.kind) {
    case Node::Kind::Test:
      return test(n, s);
    case Node::Kind::Xdata:
      // Each wanted pattern needs some application of the entity to match it; a node without names
      // passes.
      for (const std::wstring& wanted : n.apps) {
        bool found = false;
        for (const std::wstring& app : s.apps) found = found || kved::wildcardMatch(app, wanted);
        if (!found) return false;
      }
      return true;
    case Node::Kind::And:
      for (const Node& c : n.children)
        if (!eval(c, s)) return false;
      return true;
    case Node::Kind::Or:
      for (const Node& c : n.children)
        if (eval(c, s)) return true;
      return false;
    case Node::Kind::Xor:
      return eval(n.children[0], s) != eval(n.children[1], s);
    case Node::Kind::Not:
      return !eval(n.children[0], s);
  }
  return false;
}

// Only tests of groups read the entity's list; a filter of applications alone (the usual way
// to find what belongs to something) needs no more than the extended data.
bool needsList(const Node& n) {
  if (n.kind == Node::Kind::Test) return true;
  for (const Node& c : n.children)
    if (needsList(c)) return true;
  return false;
}

// The application names the filter asks for, when none has a wildcard.
bool plainApps(const Node& n, std::vector<std::wstring>& apps) {
  if (n.kind == Node::Kind::Xdata) {
    for (const std::wstring& a : n.apps) {
      if (a.find_first_of(L"*?#@.~[]`,") != std::wstring::npos) return false;
      apps.push_back(a);
    }
  }
  for (const Node& c : n.children)
    if (!plainApps(c, apps)) return false;
  return true;
}

}  // namespace

namespace kved::detail {

// A null filter parses to an And without children, so it counts as valid.
bool isValidFilter(const resbuf* filter) {
  Node root;
  return parse(filter, root) && validTree(root);
}

bool passesFilter(const AcDbObjectId& id, const resbuf* filter) {
  // No filter accepts the entity before it is opened; a malformed filter or an entity that cannot
  // be opened rejects it.
  if (!filter) return true;
  Node root;
  if (!parse(filter, root) || !validTree(root)) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
  Subject s;
  resbuf* list = needsList(root) ? kvdb::entityToList(e, nullptr) : nullptr;
  std::vector<std::wstring> wanted;
  resbuf* xdata = nullptr;
  // Also true when the filter names no application; wanted is then empty and no xdata is read.
  if (plainApps(root, wanted)) {
    // Names without wildcards are looked up one by one, not the whole data copied.
    for (const std::wstring& app : wanted) {
      resbuf* own = e->xData(app.c_str());
      // The name is copied into the subject, so the chain can be released at once.
      if (own && own->resval.rstring) s.apps.emplace_back(own->resval.rstring);
      acutRelRb(own);
    }
  } else {
    xdata = e->xData(nullptr);
  }
  e->close();
  for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring) s.apps.emplace_back(rb->resval.rstring);
  s.list = list;
  // list must stay alive until eval returns, because the subject only points to it.
  const bool pass = eval(root, s);
  acutRelRb(list);
  acutRelRb(xdata);
  return pass;
}

}  // namespace kved::detail
