// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// How long loading a form takes: a board of 600 Line controls, and a window of 60 labels with
// several hundred hidden controls (list boxes, images, buttons, text boxes). Each iteration
// loads the form, shows it, paints it once and unloads it.
#include "bench/support/run_benchmarks.h"
#include "platform/forms/forms.h"
#include "platform/forms/internal/qt.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace forms;

namespace {

class Board : public Form {
public:
    Board() : Form({.Caption = "Board", .Width = 15000, .Height = 10500, .BackColor = 0x808080, .AutoRedraw = true})
    {
        for (int i = 0; i < 600; ++i) {
            const int x = 120 + (i % 30) * 480, y = 120 + (i / 30) * 480;
            LN.add(i, {x, y, x + 420, y + 300 + (i % 7) * 20},
                   {.BorderColor = i % 5 == 0 ? 0x80000008 : Colour(0x00FF00FF * (i % 3)), .BorderWidth = 1 + i % 4});
        }
    }
    ControlArray<forms::Line> LN{this};
};

class Window : public Form {
public:
    Window() : Form({.Caption = "Window", .Width = 8970, .Height = 6100, .BackColor = 0xFF8080})
    {
        for (int i = 1; i <= 60; ++i)
            Label20.add(i, {480 + ((i - 1) / 20) * 2685, 1090 + ((i - 1) % 20) * 205, 2685, 195}, {.Caption = "Label20"});
        for (int i = 1; i <= 200; ++i)
            Image6.add(i, {600 + (i % 17) * 360, 45, 300, 300}, {.Stretch = true, .Visible = false});
        for (int i = 0; i < 60; ++i)
            List.add(i, {9000, 0, 1200, 1200}, {.Visible = false});
        for (int i = 0; i < 60; ++i)
            Command.add(i, {9000, 2000, 1200, 375}, {.Caption = "Command", .Visible = false});
        for (int i = 0; i < 40; ++i)
            Text.add(i, {9000, 3000, 1200, 285}, {.Visible = false});
        for (int i = 0; i < 40; ++i)
            Check.add(i, {9000, 4000, 1200, 255}, {.Caption = "Check", .Visible = false});
    }
    ControlArray<Label> Label20{this};
    ControlArray<forms::Image> Image6{this};
    ControlArray<ListBox> List{this};
    ControlArray<CommandButton> Command{this};
    ControlArray<TextBox> Text{this};
    ControlArray<CheckBox> Check{this};
};

// Renders the whole window off screen, windowless controls and child windows included.
void paintOnce(Form& f)
{
    QWidget* window = forms::detail::Access::peer(f)->widget;
    benchmark::DoNotOptimize(window->grab());
}

template <class F>
void loadShowUnload(benchmark::State& state)
{
    for (auto _ : state) {
        FormRef<F> form;
        form->Show();
        paintOnce(*form);
        form.unload();
        DoEvents(); // the unloaded form is deleted on the next turn of the loop
    }
}

void BM_LoadBoardOf600Lines(benchmark::State& state) { loadShowUnload<Board>(state); }
void BM_LoadWindowOf60LabelsAndHiddenControls(benchmark::State& state) { loadShowUnload<Window>(state); }

void BM_RecolourOneLineAndRepaint(benchmark::State& state)
{
    FormRef<Board> form;
    form->Show();
    int i = 0;
    for (auto _ : state) {
        form->LN[i % 600].BorderColor(i % 2 ? 0xFF : 0xFF0000);
        paintOnce(*form);
        ++i;
    }
}

BENCHMARK(BM_LoadBoardOf600Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindowOf60LabelsAndHiddenControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolourOneLineAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
