#include "app/Session.h"

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/rx.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/TextFiles.h"

namespace kvapp {
namespace {

void tellError(const std::string& text) {
  std::string line = "kvhost: " + text + "\n";
  ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
}

std::string absolute(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  return ec ? dir : p.lexically_normal().string();
}

bool setVariable(const wchar_t* name, const std::string& value) {
  return _wputenv_s(name, kvwin::fromUtf8(value).c_str()) == 0;
}

std::optional<std::string> readAll(const std::string& script) {
  if (script != "-") return kvwin::readFileBytes(script);
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

// Scripts come from Windows tools (1252) or from this tree (UTF-8); ASCII is both.
std::vector<std::wstring> splitLines(const std::string& bytes) {
  std::wstring text = kvwin::isValidUtf8(bytes) ? kvwin::fromUtf8(bytes) : kvwin::fromCp1252(bytes);
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool isComment(const std::wstring& line) {
  std::size_t first = line.find_first_not_of(L" \t");
  return first != std::wstring::npos && line[first] == L';';
}

}  // namespace

bool parseArguments(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  options.root = KV_DEFAULT_ROOT;
  bool haveScript = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> value;
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      name = arg.substr(0, arg.find('='));
      value = arg.substr(arg.find('=') + 1);
    }
    if (name == "--help" || name == "--version") {
      if (value) {
        error = name + " takes no value";
        return false;
      }
      (name == "--help" ? options.help : options.version) = true;
    } else if (name == "--root" || name == "--state" || name == "--load") {
      if (!value) {
        if (i + 1 >= args.size()) {
          error = name + " needs a value";
          return false;
        }
        value = args[++i];
      }
      if (value->empty()) {
        error = name + " needs a value";
        return false;
      }
      if (name == "--root") options.root = *value;
      else if (name == "--state") options.state = *value;
      else options.loads.push_back(*value);
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else if (haveScript) {
      error = "only one script can be run";
      return false;
    } else {
      options.script = arg;
      haveScript = true;
    }
  }
  if (!haveScript && !options.help && !options.version) {
    error = "no script given";
    return false;
  }
  return true;
}

std::string usageText() {
  return "Usage: kvhost [options] SCRIPT\n"
         "Runs SCRIPT (a file, or - for standard input) in the headless host, one input per\n"
         "line; lines starting with ';' are comments. The transcript goes to standard output.\n"
         "\n"
         "Options:\n"
         "  --root DIR    the installation root (sets RUVADID2010); default: " KV_DEFAULT_ROOT "\n"
         "  --state DIR   the folder of the host's registry and state (sets KVHOST_STATE)\n"
         "  --load NAME   loads a module (a path or a name, any case, with or without .arx)\n"
         "                before the script runs; may be repeated\n"
         "  --help        shows this text\n"
         "  --version     shows the version\n"
         "\n"
         "Exit status: 0 done, 1 a command failed, 2 unknown command, 3 a module did not load,\n"
         "64 bad usage, 66 the script cannot be read.\n";
}

std::string versionText() { return "kvhost " KV_VERSION "\n"; }

Session::Session(Options options) : options_(std::move(options)) {}

int Session::run() {
  if (!options_.root.empty() && !setVariable(L"RUVADID2010", absolute(options_.root))) {
    tellError("cannot set RUVADID2010");
    return kExitUsage;
  }
  if (!options_.state.empty() && !setVariable(L"KVHOST_STATE", absolute(options_.state))) {
    tellError("cannot set KVHOST_STATE");
    return kExitUsage;
  }
  std::optional<std::string> bytes = readAll(options_.script);
  if (!bytes) {
    tellError("cannot read the script " + options_.script);
    return kExitNoScript;
  }

  AcRxDynamicLinker* linker = acrxDynamicLinker;
  linker->documentOpened(&document_);
  int code = kExitOk;
  for (const std::string& name : options_.loads) {
    if (!linker->loadModule(kvwin::fromUtf8(name).c_str(), false)) {
      tellError("cannot load the module " + name);
      code = kExitLoadFailed;
      break;
    }
  }
  if (code == kExitOk) {
    for (const std::wstring& line : splitLines(*bytes))
      if (!isComment(line)) kved::pushInput(line);
    std::wstring failed;
    kved::CommandStatus status = kved::runQueuedCommands(&failed);
    if (status == kved::CommandStatus::Unknown) {
      tellError("unknown command \"" + kvwin::toUtf8(failed) + "\"");
      code = kExitUnknownCommand;
    } else if (status != kved::CommandStatus::Ran) {
      tellError("the command \"" + kvwin::toUtf8(failed) + "\" failed");
      code = kExitCommandFailed;
    }
  }
  kved::clearInput();
  linker->documentClosing(&document_);
  linker->unloadAllModules();
  kved::endTranscriptLine();
  return code;
}

int kvhostMain(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options;
  std::string error;
  if (!parseArguments(args, options, error)) {
    tellError(error);
    std::string usage = usageText();
    ssize_t ignored = ::write(STDERR_FILENO, usage.data(), usage.size());
    (void)ignored;
    return kExitUsage;
  }
  if (options.help || options.version) {
    std::string text = options.help ? usageText() : versionText();
    ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
    return kExitOk;
  }
  kved::setTranscriptMirror(stdout);
  int code = Session(std::move(options)).run();
  kved::setTranscriptMirror(nullptr);
  return code;
}

}  // namespace kvapp
