// Files of scripts and modules, system variables, host commands and settings.
#include <filesystem>
#include <optional>

#include "Builtins.h"
#include "Variables.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Registry.h"

namespace kvlisp::detail {

namespace {

// A command takes a list of two or three numbers, integers too, as a point.
resbuf* commandArgument(const Value& v) {
  double p[3];
  int dims = 0;
  // Integers count as coordinates here, which toResbuf does not allow: (1 2) goes out as one
  // RTPOINT holding 1.0 and 2.0, where toResbuf would send a bracketed list of two shorts.
  if (!pointOf(v, p, &dims)) return toResbuf(v);
  resbuf* rb = acutNewRb(dims == 2 ? RTPOINT : RT3DPOINT);
  for (int k = 0; k < dims; ++k) rb->resval.rpoint[k] = p[k];
  return rb;
}

// The settings of getenv and setenv: the profile's key of the host registry first, then the
// process environment.
constexpr const wchar_t* kSettingsKey = KVLISP_PRODUCT_KEY L"\\FixedProfile\\General";

Value getenvFn(const Args& a) {
  arity(a, 1, 1);
  const std::wstring& name = stringArg(a[0]);
  // A value found in the registry hides an environment variable of the same name; nil means that
  // neither place has it.
  if (std::optional<std::wstring> v =
          kvwin::Registry::getString(kvwin::Registry::Root::CurrentUser, kSettingsKey, name))
    return Value::str(*v);
  if (const wchar_t* env = _wgetenv(name.c_str())) return Value::str(env);
  return Value::nil();
}

Value setenvFn(const Args& a) {
  arity(a, 2, 2);
  const std::wstring& name = stringArg(a[0]);
  const std::wstring& value = stringArg(a[1]);
  if (name.empty()) fail(L"bad argument value: " + printed(a[0]));
  kvwin::Registry::setString(kvwin::Registry::Root::CurrentUser, kSettingsKey, name, value);
  // The process environment is left as it was. A later getenv sees the new value because it asks
  // the registry first.
  return a[1];
}

}  // namespace

void addSystemBuiltins() {
  addBuiltin(L"findfile", [](const Args& a) {
    arity(a, 1, 1);
    std::wstring found = findFile(stringArg(a[0]));
    return found.empty() ? Value::nil() : Value::str(found);
  });
  addBuiltin(L"load", [](const Args& a) {
    arity(a, 1, 2);
    const std::wstring& name = stringArg(a[0]);
    std::wstring path = findFile(name);
    // The name as given is tried first. "tools" may then become "tools.lsp", but "tools.v2"
    // already has an extension and gets no second try.
    if (path.empty() && std::filesystem::path(kvwin::toUtf8(name)).extension().empty())
      path = findFile(name + L".lsp");
    if (path.empty()) {
      if (a.size() == 2) return a[1];
      fail(L"LOAD failed: " + printed(a[0]));
    }
    Value last;
    // The fallback argument covers a file that was not found. Once there is a path, a failure of
    // loadPath raises the error even when a fallback was given.
    if (!loadPath(path, &last)) fail(L"LOAD failed: " + printed(a[0]));
    return last;
  });
  addBuiltin(L"arxload", [](const Args& a) {
    arity(a, 1, 2);
    // Anything but RTNORM counts as failure, a module that is already loaded included, and gives
    // the fallback if there is one.
    if (acedArxLoad(stringArg(a[0]).c_str()) == RTNORM) return a[0];
    if (a.size() == 2) return a[1];
    fail(L"ARXLOAD failed");
  });
  addBuiltin(L"arxunload", [](const Args& a) {
    arity(a, 1, 2);
    if (acedArxUnload(stringArg(a[0]).c_str()) == RTNORM) return a[0];
    if (a.size() == 2) return a[1];
    fail(L"ARXUNLOAD failed");
  });
  addBuiltin(L"arx", [](const Args& a) {
    arity(a, 0, 0);
    std::vector<Value> names;
    resbuf* list = acedArxLoaded();
    for (resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == RTSTR) names.push_back(Value::str(rb->resval.rstring));
    // The names were copied into values above, so the chain can go. With no module loaded the
    // chain is null and the result is nil.
    acutRelRb(list);
    return Value::list(std::move(names));
  });
  addBuiltin(L"getvar", [](const Args& a) {
    arity(a, 1, 1);
    return getVariable(stringArg(a[0]));
  });
  addBuiltin(L"setvar", [](const Args& a) {
    arity(a, 2, 2);
    return setVariable(stringArg(a[0]), a[1]);
  });
  addBuiltin(L"command", [](const Args& a) {
    CommandHook& hook = commandHookRef();
    resbuf* head = nullptr;
    // One argument may become several buffers, as a list does, so tail is moved on to the last
    // empty link before the next argument is joined.
    resbuf** tail = &head;
    for (const Value& v : a) {
      *tail = commandArgument(v);
      while (*tail) tail = &(*tail)->rbnext;
    }
    int rc = hook ? hook(head) : acedCmd(head);
    // Released before the result is looked at, since fail does not return and would leak the
    // chain.
    acutRelRb(head);
    if (rc == RTCAN) fail(L"Function cancelled");
    if (rc != RTNORM) fail(L"invalid AutoCAD command");
    return Value::nil();
  });
  addBuiltin(L"getenv", getenvFn);
  addBuiltin(L"setenv", setenvFn);
}

}  // namespace kvlisp::detail
