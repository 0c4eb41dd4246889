// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// How long filling a report-style list view with 100,000 rows of a file listing takes: the
// text, the icon key and six sub-items a row, then the window painting the first screen.
// The sorted variant also puts every row in name order.
#include "bench/support/run_benchmarks.h"
#include "platform/forms/forms.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/listview.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace forms;

namespace {

class Listing : public Form {
public:
    Listing() : Form({.Caption = "Listing", .Width = 9000, .Height = 6000})
    {
        for (const char* c : {"Name", "Size", "Type", "Modified"})
            List.ColumnHeaders().Add(c, 1800);
        for (int i = 0; i < 3; ++i)
            List.ColumnHeaders().Add("", 0);
        Icons.Add(stockPicture(StockPicture::Folder), "zeb");
        List.SmallIcons(&Icons);
    }
    forms::ImageList Icons{this, {}};
    forms::ListView List{this, {0, 0, 9000, 6000}, {}};
};

void fill(ListView& lv, int rows)
{
    char size[16], date[16];
    for (int i = 0; i < rows; ++i) {
        const int n = (i * 7919) % rows;
        const std::string name = "file" + std::to_string(n) + ".txt";
        ListItem row = lv.ListItems().Add(0, "", name, "zeb");
        std::snprintf(size, sizeof size, "%010d", n * 13);
        std::snprintf(date, sizeof date, "2008%02d%02d%06d", 1 + n % 12, 1 + n % 28, n % 235959);
        row.SubItems(1, std::to_string(n * 13));
        row.SubItems(2, "TXT");
        row.SubItems(3, "12/31/2008 1:05:09 PM");
        row.SubItems(4, size);
        row.SubItems(5, date);
        row.SubItems(6, name);
    }
}

void fillAndShow(benchmark::State& state, bool sorted)
{
    FormRef<Listing> form;
    form->Show();
    form->List.Sorted(sorted);
    for (auto _ : state) {
        form->List.ListItems().Clear();
        fill(form->List, int(state.range(0)));
        DoEvents(); // the window catches up with the rows
        benchmark::DoNotOptimize(forms::detail::Access::peer(*form)->widget->grab());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FillReportView(benchmark::State& state) { fillAndShow(state, false); }
void BM_FillSortedReportView(benchmark::State& state) { fillAndShow(state, true); }

BENCHMARK(BM_FillReportView)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSortedReportView)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
