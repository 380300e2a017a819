// Entities as lists of DXF groups, selection sets and symbol tables, on the working
// database.
#include "Builtins.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/Selection.h"

namespace kvlisp::detail {

namespace {

// Owns a result buffer chain until the scope ends, also when a LispError passes through, as
// badGroup and the argument checks throw in the middle of building. While the chain is empty, tail
// points into the object itself, so a copied Chain would append to the wrong one.
struct Chain {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  ~Chain() { acutRelRb(head); }
  // Takes over rb, which may itself be a chain; tail moves to its end, so the next add comes after
  // all of it.
  void add(resbuf* rb) {
    *tail = rb;
    while (*tail) tail = &(*tail)->rbnext;
  }
};

const Value& enameArg(const Value& v) {
  if (v.kind != Value::Kind::Ename) badArgument(L"lentityp", v);
  return v;
}

const Value& picksArg(const Value& v) {
  if (v.kind != Value::Kind::Picks) badArgument(L"lselsetp", v);
  return v;
}

// ads_name is an array type and can't be returned, so the caller passes the one to fill.
void nameOf(const Value& v, ads_name n) {
  n[0] = v.name[0];
  n[1] = v.name[1];
}

Value enameValue(const ads_name n) {
  Value v;
  v.kind = Value::Kind::Ename;
  v.name[0] = n[0];
  v.name[1] = n[1];
  return v;
}

[[noreturn]] void badGroup(const Value& item) { fail(L"bad DXF group: " + printed(item)); }

// One group (code . value) or (code x y z) as a result buffer.
resbuf* group(const Value& item) {
  if (!item.isList() || item.car().kind != Value::Kind::Int) badGroup(item);
  // Code 0 is stored as RTDXF0, and the kind below is looked up under the same type.
  int code = item.car().i;
  const Value& rest = item.cdr();
  resbuf* rb = acutNewRb(code == 0 ? RTDXF0 : code);
  // The buffer isn't in a Chain yet, so it has to be released before badGroup throws.
  auto bad = [&]() {
    acutRelRb(rb);
    badGroup(item);
  };
  double p[3];
  switch (kvcore::rbValueKind(code == 0 ? RTDXF0 : code)) {
    case kvcore::RbValueKind::Point:
      // (10 1.0 2.0) leaves (1.0 2.0) as the rest, and pointOf supplies 0.0 for the missing z.
      if (!pointOf(rest, p)) bad();
      for (int k = 0; k < 3; ++k) rb->resval.rpoint[k] = p[k];
      break;
    case kvcore::RbValueKind::Real:
      // An integer is accepted for a real group, so (40 . 5) stores 5.0. The integer kinds below
      // don't take a real.
      if (!rest.isNumber()) bad();
      rb->resval.rreal = rest.number();
      break;
    case kvcore::RbValueKind::Short:
      if (rest.kind != Value::Kind::Int) bad();
      rb->resval.rint = static_cast<short>(rest.i);
      break;
    case kvcore::RbValueKind::Long:
      if (rest.kind != Value::Kind::Int) bad();
      rb->resval.rlong = rest.i;
      break;
    case kvcore::RbValueKind::Int64:
      if (rest.kind != Value::Kind::Int) bad();
      rb->resval.mnInt64 = rest.i;
      break;
    case kvcore::RbValueKind::String:
      if (rest.kind != Value::Kind::Str) bad();
      rb->resval.rstring = kvcore::rbDupString(rest.s.c_str());
      break;
    case kvcore::RbValueKind::Name:
      if (rest.kind != Value::Kind::Ename) bad();
      rb->resval.rlname[0] = rest.name[0];
      rb->resval.rlname[1] = rest.name[1];
      break;
    default:
      bad();
  }
  return rb;
}

// An entity list or a filter as result buffers; -3 takes ("APP" groups...) lists.
void groups(const Value& list, Chain& out) {
  for (const Value* p = &listArg(list); p->isList(); p = &p->cdr()) {
    const Value& item = p->car();
    // (-3 ("APP" (1000 . "a"))) becomes three buffers: -3, then 1001 with "APP", then 1000 with
    // "a". entityValue does the reverse.
    if (item.isList() && item.car().kind == Value::Kind::Int && item.car().i == -3) {
      out.add(acutNewRb(-3));
      for (const Value* app = &item.cdr(); app->isList(); app = &app->cdr()) {
        const Value& a = app->car();
        // A throw here or in group leaves what was already added to out, whose owner releases it.
        if (!a.isList() || a.car().kind != Value::Kind::Str) badGroup(item);
        resbuf* name = acutNewRb(1001);
        name->resval.rstring = kvcore::rbDupString(a.car().s.c_str());
        out.add(name);
        for (const Value* g = &a.cdr(); g->isList(); g = &g->cdr()) out.add(group(g->car()));
      }
      continue;
    }
    out.add(group(item));
  }
}

Value oneGroup(resbuf* rb) {
  resbuf* next = rb->rbnext;
  // Cut off from the rest, the buffer converts alone. The link is put back so that the caller can
  // go on walking the chain and release all of it.
  rb->rbnext = nullptr;
  std::vector<Value> v;
  bool ok = fromResbufs(rb, v);
  rb->rbnext = next;
  return ok && !v.empty() ? v[0] : Value::nil();
}

// The list form of acdbEntGet's chain; the xdata after -3 grouped by application.
Value entityValue(resbuf* chain) {
  ListBuilder out;
  resbuf* rb = chain;
  // Groups before -3 become items of the entity list itself. If the loop stops on a buffer, that
  // buffer is the -3 where the xdata starts.
  for (; rb && rb->restype != -3; rb = rb->rbnext) out.push(oneGroup(rb));
  if (rb) {
    ListBuilder xdata;
    xdata.push(Value::integer(-3));
    rb = rb->rbnext;
    while (rb && rb->restype == 1001) {
      ListBuilder app;
      app.push(Value::str(rb->resval.rstring ? rb->resval.rstring : L""));
      // Stops at the next 1001 without consuming it, so the outer loop opens the next
      // application's list with it.
      for (rb = rb->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) app.push(oneGroup(rb));
      xdata.push(app.take());
    }
    out.push(xdata.take());
  }
  // Released from chain, as rb has moved on. The caller must not use the chain after this call.
  acutRelRb(chain);
  return out.take();
}

// An erased entity has no list until it is brought back.
bool liveEntity(const ads_name n) {
  AcDbObjectId id;
  AcDbObject* obj = nullptr;
  if (acdbGetObjectId(id, n) != Acad::eOk || acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return false;
  // The entity was opened just to learn whether it can be; it is closed again before entget asks
  // for its list.
  obj->close();
  return true;
}

Value entget(const Args& a) {
  arity(a, 1, 2);
  ads_name n;
  nameOf(enameArg(a[0]), n);
  if (!liveEntity(n)) return Value::nil();
  resbuf* list = nullptr;
  // A nil second argument counts as none, and the list comes without a request for xdata.
  if (a.size() == 2 && !a[1].isNil()) {
    // Owns the application names for the length of the acdbEntGetX call, and releases them if
    // stringArg rejects one.
    Chain apps;
    for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr()) {
      resbuf* rb = acutNewRb(RTSTR);
      rb->resval.rstring = kvcore::rbDupString(stringArg(p->car()).c_str());
      apps.add(rb);
    }
    list = acdbEntGetX(n, apps.head);
  } else {
    list = acdbEntGet(n);
  }
  return list ? entityValue(list) : Value::nil();
}

// Callers write withName(call(n), n). This works in either order of argument evaluation, because n
// is passed as a pointer and read in here, after the call has filled it.
Value withName(int rc, const ads_name n) { return rc == RTNORM ? enameValue(n) : Value::nil(); }

// Tells its arguments apart by shape: a leading string is the mode, a list of numbers a point, a
// list starting with a string the prompts or keywords, and a list of lists a filter, or the
// polygon in the modes that take one. The first two points, polygons or prompt lists fill pt1 and
// pt2 in turn.
Value ssget(const Args& a) {
  std::size_t k = 0;
  std::wstring mode;
  if (k < a.size() && a[k].kind == Value::Kind::Str) mode = a[k++].s;
  std::wstring upper = mode;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  // The upper case copy serves this test alone; acedSSGet gets the mode as it was typed.
  bool pointList = upper == L"F" || upper == L"_F" || upper == L"WP" || upper == L"_WP" ||
                   upper == L"CP" || upper == L"_CP";
  // pt1 and pt2 may point into these chains, so the chains must live until acedSSGet has returned.
  Chain list, prompts;
  ads_point p1 = {0, 0, 0}, p2 = {0, 0, 0};
  const void* pt1 = nullptr;
  const void* pt2 = nullptr;
  const Value* filter = nullptr;
  for (; k < a.size(); ++k) {
    const Value& v = a[k];
    double p[3];
    // A filter is also a list of lists. What marks a polygon is the mode, pt1 still being free,
    // and a first item that is a point.
    if (pointList && !pt1 && v.isList() && v.car().isList() && pointOf(v.car(), p)) {
      for (const Value* q = &v; q->isList(); q = &q->cdr()) {
        if (!pointOf(q->car(), p)) badArgument(L"pointp", q->car());
        resbuf* rb = acutNewRb(RT3DPOINT);
        for (int j = 0; j < 3; ++j) rb->resval.rpoint[j] = p[j];
        list.add(rb);
      }
      pt1 = list.head;
    } else if (pointOf(v, p) && !pt2) {
      // The first point goes to p1 and the next to p2. With both places taken, a further point
      // falls through to the bad argument at the end.
      double* target = pt1 ? p2 : p1;
      for (int j = 0; j < 3; ++j) target[j] = p[j];
      (pt1 ? pt2 : pt1) = target;
    } else if (v.isList() && v.car().kind == Value::Kind::Str) {
      // prompts of ":$", or keywords of ":K"
      for (const Value* q = &v; q->isList(); q = &q->cdr()) {
        resbuf* rb = acutNewRb(RTSTR);
        rb->resval.rstring = kvcore::rbDupString(stringArg(q->car()).c_str());
        prompts.add(rb);
      }
      (pt1 ? pt2 : pt1) = prompts.head;
    } else if (v.isList() && v.car().isList()) {
      // Kept as a pointer and converted after the loop; if there are several filters, the last one
      // counts.
      filter = &v;
    } else if (!v.isNil()) {
      badArgument(L"listp", v);
    }
  }
  Chain filterChain;
  if (filter) groups(*filter, filterChain);
  ads_name ss;
  int rc = acedSSGet(mode.empty() ? nullptr : mode.c_str(), pt1, pt2, filterChain.head, ss);
  // Esc ends the whole expression, while other failures, such as nothing selected, give nil and
  // let the program go on.
  if (rc == RTCAN) cancelled();
  if (rc != RTNORM) return Value::nil();
  return picksValue(ss);
}

// With no argument makes an empty set, with an entity alone a new set holding it. With both, the
// entity joins the given set and that same set value comes back.
Value ssadd(const Args& a) {
  arity(a, 0, 2);
  ads_name e, s, result;
  if (a.empty()) {
    if (acedSSAdd(nullptr, nullptr, result) != RTNORM) return Value::nil();
    return picksValue(result);
  }
  nameOf(enameArg(a[0]), e);
  if (a.size() == 1) {
    if (acedSSAdd(e, nullptr, result) != RTNORM) return Value::nil();
    return picksValue(result);
  }
  nameOf(picksArg(a[1]), s);
  if (acedSSAdd(e, s, result) != RTNORM) return Value::nil();
  return a[1];
}

Value tableRecord(resbuf* list) {
  if (!list) return Value::nil();
  std::vector<Value> items;
  bool ok = fromResbufs(list, items);
  // Takes over the list and releases it before looking at ok, so a failed conversion frees it as
  // well.
  acutRelRb(list);
  return ok ? Value::list(std::move(items)) : Value::nil();
}

Value regapp(const Args& a) {
  arity(a, 1, 1);
  const std::wstring& name = stringArg(a[0]);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbRegAppTable* table = nullptr;
  if (!db || name.empty() || db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk)
    return Value::nil();
  bool added = false;
  // A name that is already registered gives nil, the same as a failure, so the result tells
  // whether this call added it.
  if (!table->has(name.c_str())) {
    auto* rec = new AcDbRegAppTableRecord;
    // The record belongs to this function until add succeeds. From then on the table owns it and
    // it must be closed, not deleted.
    if (rec->setName(name.c_str()) == Acad::eOk && table->add(rec) == Acad::eOk) {
      rec->close();
      added = true;
    } else {
      delete rec;
    }
  }
  table->close();
  return added ? a[0] : Value::nil();
}

}  // namespace

void addEntityBuiltins() {
  addBuiltin(L"entget", entget);
  addBuiltin(L"entmod", [](const Args& a) {
    arity(a, 1, 1);
    Chain list;
    groups(a[0], list);
    // Gives back the caller's own list, not one read again from the changed entity.
    return acdbEntMod(list.head) == RTNORM ? a[0] : Value::nil();
  });
  addBuiltin(L"entmake", [](const Args& a) {
    arity(a, 0, 1);
    Chain list;
    // Without an argument a null chain is passed, and the result is nil whether the call succeeds
    // or not.
    if (!a.empty()) groups(a[0], list);
    return acdbEntMake(list.head) == RTNORM ? (a.empty() ? Value::nil() : a[0]) : Value::nil();
  });
  addBuiltin(L"entlast", [](const Args& a) {
    arity(a, 0, 0);
    ads_name n;
    return withName(acdbEntLast(n), n);
  });
  addBuiltin(L"entnext", [](const Args& a) {
    arity(a, 0, 1);
    ads_name e = {0, 0}, n;
    if (!a.empty()) nameOf(enameArg(a[0]), e);
    // A null name asks for the first entity of the drawing, and an entity for the one after it.
    return withName(acdbEntNext(a.empty() ? nullptr : e, n), n);
  });
  addBuiltin(L"entdel", [](const Args& a) {
    arity(a, 1, 1);
    ads_name e;
    nameOf(enameArg(a[0]), e);
    return acdbEntDel(e) == RTNORM ? a[0] : Value::nil();
  });
  addBuiltin(L"entupd", [](const Args& a) {
    arity(a, 1, 1);
    ads_name e;
    nameOf(enameArg(a[0]), e);
    return acdbEntUpd(e) == RTNORM ? a[0] : Value::nil();
  });
  addBuiltin(L"handent", [](const Args& a) {
    arity(a, 1, 1);
    ads_name n;
    return withName(acdbHandEnt(stringArg(a[0]).c_str(), n), n);
  });
  addBuiltin(L"ssget", ssget);
  addBuiltin(L"sslength", [](const Args& a) {
    arity(a, 1, 1);
    ads_name s;
    nameOf(picksArg(a[0]), s);
    Adesk::Int32 n = 0;
    if (acedSSLength(s, &n) != RTNORM) return Value::nil();
    return Value::integer(n);
  });
  addBuiltin(L"ssname", [](const Args& a) {
    arity(a, 2, 2);
    ads_name s, e;
    nameOf(picksArg(a[0]), s);
    // The index must be an integer, so 1.0 is a bad argument. An index outside the set gives nil,
    // which a loop can use as its end.
    return withName(acedSSName(s, intArg(a[1]), e), e);
  });
  addBuiltin(L"ssadd", ssadd);
  addBuiltin(L"ssdel", [](const Args& a) {
    arity(a, 2, 2);
    ads_name e, s;
    nameOf(enameArg(a[0]), e);
    nameOf(picksArg(a[1]), s);
    return acedSSDel(e, s) == RTNORM ? a[1] : Value::nil();
  });
  addBuiltin(L"ssmemb", [](const Args& a) {
    arity(a, 2, 2);
    ads_name e, s;
    nameOf(enameArg(a[0]), e);
    nameOf(picksArg(a[1]), s);
    return acedSSMemb(e, s) == RTNORM ? a[0] : Value::nil();
  });
  addBuiltin(L"tblsearch", [](const Args& a) {
    arity(a, 2, 3);
    // Any value but nil turns the flag on, so 0 does too.
    int setNext = a.size() == 3 && !a[2].isNil() ? 1 : 0;
    return tableRecord(acdbTblSearch(stringArg(a[0]).c_str(), stringArg(a[1]).c_str(), setNext));
  });
  addBuiltin(L"tblnext", [](const Args& a) {
    arity(a, 1, 2);
    int rewind = a.size() == 2 && !a[1].isNil() ? 1 : 0;
    return tableRecord(acdbTblNext(stringArg(a[0]).c_str(), rewind));
  });
  addBuiltin(L"tblobjname", [](const Args& a) {
    arity(a, 2, 2);
    ads_name n;
    return withName(acdbTblObjName(stringArg(a[0]).c_str(), stringArg(a[1]).c_str(), n), n);
  });
  addBuiltin(L"regapp", regapp);
}

}  // namespace kvlisp::detail
