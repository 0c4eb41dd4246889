// The picture-book wizard's steps on a list of 9,999 pictures: each press of "Next  >" that
// walks the whole list (into the ordering step in both modes, the ordering check with the
// file-mode rebuild of the paths) and "Add all" of a folder of 9,999 pictures, once into an empty
// list and once more when every picture of the folder is already chosen.
#include "bench/support/run_benchmarks.h"
#include "decoder/books/picture_book_wizard_steps.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace decoder::books;

namespace {

constexpr int kPictures = 9999;

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) names.push_back("holiday photo " + std::to_string(i) + ".jpg");
    return names;
}

PictureBookWizardSteps atStepOne(bool fileMode) {
    PictureBookWizardSteps wizard("C:\\Quellion", "C:\\Suite");
    if (fileMode) wizard.setUpFileMode();
    wizard.start();
    wizard.directoryChanged("C:\\Pictures\\Trips\\Summer");
    wizard.addFiles(pictureNames());
    return wizard;
}

// Book step three on the last picture, every other title typed.
const PictureBookWizardSteps& bookOnLastTitle() {
    static const PictureBookWizardSteps wizard = [] {
        PictureBookWizardSteps w = atStepOne(false);
        (void)w.next();
        (void)w.next();
        for (int i = 0; i + 1 < kPictures; ++i) {
            w.typeTitle("Page " + std::to_string(i));
            (void)w.nextPicture();
        }
        w.typeTitle("The last page");
        return w;
    }();
    return wizard;
}

// File step two with the new order dragged in reverse.
const PictureBookWizardSteps& fileReordered() {
    static const PictureBookWizardSteps wizard = [] {
        PictureBookWizardSteps w = atStepOne(true);
        (void)w.next();
        w.clearNewOrder();
        for (int i = kPictures - 1; i >= 0; --i) w.dropOnNewOrder({i});
        return w;
    }();
    return wizard;
}

// Times one press of Next on a fresh copy; copying and freeing the copy are left out.
void timeNext(benchmark::State& state, const PictureBookWizardSteps& start, PictureBookWizardStep expected) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<PictureBookWizardSteps> wizard(start);
        state.ResumeTiming();
        benchmark::DoNotOptimize(wizard->next());
        state.PauseTiming();
        if (wizard->step() != expected) state.SkipWithError("the step did not change as expected");
        wizard.reset();
        state.ResumeTiming();
    }
}

void BM_NextIntoOrdering_Book(benchmark::State& state) {
    const PictureBookWizardSteps& start = bookOnLastTitle();
    timeNext(state, start, PictureBookWizardStep::Four);
}

void BM_NextIntoOrdering_File(benchmark::State& state) {
    const PictureBookWizardSteps start = atStepOne(true);
    timeNext(state, start, PictureBookWizardStep::Two);
}

void BM_NextOrderCheckAndRebuild_File(benchmark::State& state) {
    const PictureBookWizardSteps& start = fileReordered();
    timeNext(state, start, PictureBookWizardStep::Three);
}

// Arg 0: the first add, every picture new; arg 1: the add again, every picture already chosen.
void BM_AddAll(benchmark::State& state) {
    const bool again = state.range(0) == 1;
    state.SetLabel(again ? "again" : "first");
    const std::vector<std::string> names = pictureNames();
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<PictureBookWizardSteps> wizard(std::in_place, "C:\\Quellion", "C:\\Suite");
        wizard->directoryChanged("C:\\Pictures\\Trips\\Summer");
        if (again) wizard->addFiles(names);
        state.ResumeTiming();
        wizard->addFiles(names);
        state.PauseTiming();
        if (wizard->view().list1.size() != names.size()) state.SkipWithError("not every picture was added");
        wizard.reset(); // the list's teardown is not part of the add
        state.ResumeTiming();
    }
}

BENCHMARK(BM_NextIntoOrdering_Book)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextIntoOrdering_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextOrderCheckAndRebuild_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    return 0;
}
