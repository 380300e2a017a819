// MFC control speed: a list control of 10,000 rows filled and autosized, and a grid of
// 1,000 x 10 cells filled and every cell edited.
#include <benchmark/benchmark.h>

#include <string>

#include "mfc/afxcmn.h"

namespace {

// Times two control workloads under Google Benchmark: creating, filling and measuring a report
// list, and filling, editing and autosizing a grid. The control classes are registered before the
// one shared parent window is created, and each list is made as its child. Each timed pass builds
// its control from nothing, so creation and teardown are part of the measured time.
HWND dialogWindow() {
  kvmfc::registerControlClasses();
  static HWND parent =
      CreateWindowExW(0, L"#32770", L"", 0, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  return parent;
}

void ListRowsAutosized(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CListCtrl list;
    list.Attach(CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | LVS_REPORT, 0, 0, 300, 200,
                                dialogWindow(), nullptr, nullptr, nullptr));
    list.InsertColumn(0, L"Marca");
    list.InsertColumn(1, L"Perfil");
    for (int r = 0; r < rows; ++r) {
      std::wstring t = L"P" + std::to_wstring(r);
      list.InsertItem(r, t.c_str());
      list.SetItemText(r, 1, (L"W 310 x " + std::to_wstring(r % 97)).c_str());
    }
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    benchmark::DoNotOptimize(list.GetColumnWidth(1));
    // Detach hands the window back so it can be destroyed here, and no list lives on into the next
    // pass.
    DestroyWindow(list.Detach());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(ListRowsAutosized)->Arg(10000)->Unit(benchmark::kMillisecond);

void GridFilledAndEdited(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)), cols = 10;
  for (auto _ : state) {
    // The first row is a fixed heading row, so the data rows run from 1 to rows inclusive.
    CGridCtrl grid(rows + 1, cols, 1, 0);
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) grid.SetItemText(r, c, std::to_wstring(r * cols + c).c_str());
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) grid.EditCell(r, c, CString(L"x") + grid.GetItemText(r, c));
    grid.AutoSizeColumns();
    benchmark::DoNotOptimize(grid.GetColumnWidth(0));
  }
  // Counts cells, 1,000 x 10 = 10,000 a pass, although each cell is both filled and edited.
  state.SetItemsProcessed(state.iterations() * rows * cols);
}
BENCHMARK(GridFilledAndEdited)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
