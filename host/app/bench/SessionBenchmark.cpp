// A long session on a large drawing: model space gets 100,000 lines (through the database, as
// a drawing read from a file has them), then the command line runs 10,000 commands (LINE and
// MOVE of the last entity, in turn), each in its own undo group. Prints, for each block of
// 1,000 commands, the time and the heap growth per command: both stay flat when undo keeps
// what a command changed and not whole states. Ends with UNDO of the last commands.
// Usage: host_app_session_benchmark [lines] [commands]
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

namespace {

double heapMb() {
  const auto m = mallinfo2();  // small blocks and the large ones mapped on their own
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double rssMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

AcDbDatabase* build(int lines) {
  auto* db = new AcDbDatabase(true, false);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < lines; ++i) {
    const double x = (i % 1000) * 3.0, y = (i / 1000) * 3.0;
    auto* line = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 2, y + 1, 0));
    ms->appendAcDbEntity(line);
    line->close();
  }
  ms->close();
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int commands = argc > 2 ? std::atoi(argv[2]) : 10000;
  if (!std::getenv("KVHOST_STATE")) {
    const auto state =
        std::filesystem::temp_directory_path() / ("kvhost-bench-" + std::to_string(::getpid()));
    setenv("KVHOST_STATE", state.c_str(), 1);
  }
  kved::resetSystemVariables();

  const double heapBefore = heapMb();
  auto start = std::chrono::steady_clock::now();
  AcDbDatabase* db = build(lines);
  acDocManager->openDocument(db, nullptr, true);
  const double drawing = heapMb() - heapBefore;
  std::printf("drawing: %d lines in %.2f s, %.1f MB of heap (rss %.1f MB)\n", lines, seconds(start),
              drawing, rssMb());
  std::printf("%10s %12s %14s %10s %10s\n", "commands", "ms/command", "KB/command", "heap MB",
              "rss MB");

  const int block = 1000;
  double heap = heapMb();
  const auto all = std::chrono::steady_clock::now();
  int failed = 0;
  for (int done = 0; done < commands;) {
    const int n = std::min(block, commands - done);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i, ++done) {
      const double x = (done % 500) * 2.0, y = -10.0 - (done / 500) * 2.0;
      if (done % 2 == 0) {
        kved::pushInput(L"LINE");
        kved::pushInput(std::to_wstring(x) + L"," + std::to_wstring(y));
        kved::pushInput(std::to_wstring(x + 1) + L"," + std::to_wstring(y - 1));
        kved::pushInput(L"");
      } else {
        for (const wchar_t* in : {L"MOVE", L"L", L"", L"0,0", L"0.5,0"}) kved::pushInput(in);
      }
      if (kved::runQueuedCommands() != kved::CommandStatus::Ran) ++failed;
    }
    const double took = seconds(start);
    if (!std::getenv("KV_BENCH_KEEP_TRANSCRIPT"))
      kved::clearTranscript();  // kvhost's goes to its output
    const double now = heapMb();
    std::printf("%10d %12.3f %14.2f %10.1f %10.1f\n", done, took * 1000.0 / n,
                (now - heap) * 1024.0 / n, now, rssMb());
    std::fflush(stdout);
    heap = now;
  }
  const double total = seconds(all);
  std::printf(
      "%d commands in %.2f s (%d failed); heap %.1f MB over the drawing's %.1f MB (%.2f times)\n",
      commands, total, failed, heapMb() - heapBefore - drawing, drawing,
      (heapMb() - heapBefore - drawing) / drawing);
  start = std::chrono::steady_clock::now();
  kved::pushInput(L"UNDO");
  kved::pushInput(std::to_wstring(std::min(commands, 1000)));
  kved::runQueuedCommands();
  std::printf("UNDO of %d commands: %.3f s\n", std::min(commands, 1000), seconds(start));
  acDocManager->closeAllDocuments();
  return failed == 0 ? 0 : 1;
}
