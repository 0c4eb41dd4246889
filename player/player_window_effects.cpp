// The main window's effects pane: choosing an effect, the drawing tick and the timers that move
// the effects along. The drawing itself is in player/effects.
#include "player/effects/patterns.h"
#include "player/player_window.h"

#include <thread>
#include <utility>

namespace player {

namespace {

// The pane as the effects draw on it, in its own scale.
class PaneCanvas : public EffectCanvas {
public:
    explicit PaneCanvas(forms::PictureBox& pane) : pane_(pane) {}
    double scaleWidth() const override { return pane_.ScaleWidth(); }
    double scaleHeight() const override { return pane_.ScaleHeight(); }
    void cls() override { pane_.Cls(); }
    void line(double x1, double y1, double x2, double y2, EffectColour c) override {
        pane_.Line(x1, y1, x2, y2, c);
    }
    // The two forms::kNone stand where Circle takes its start and end angles, so the outline is
    // drawn whole.
    void circle(double x, double y, double radius, EffectColour c, double aspect) override {
        pane_.Circle(x, y, radius, c, forms::kNone, forms::kNone, aspect);
    }
    void drawStyleSolid() override { pane_.DrawStyle(forms::vbSolid); }
    std::int32_t point(double x, double y) const override { return pane_.Point(x, y); }

private:
    forms::PictureBox& pane_;
};

// The pane's pixels through its device context.
class PanePixels : public PixelDevice {
public:
    // The handle is read once, here. Timer4_Timer makes a new object for each drawing, so none
    // outlives a change of the pane's handle.
    explicit PanePixels(forms::PictureBox& pane) : dc_(pane.hDC()) {}
    std::int32_t getPixel(int x, int y) const override { return forms::GetPixel(dc_, x, y); }
    void setPixel(int x, int y, EffectColour c) override { forms::SetPixelV(dc_, x, y, c); }

private:
    forms::DeviceContext dc_;
};

// A timer's Enabled flag is the whole state of its light: the light counts as running from start
// until tball_Timer switches the timer off at its first tick.
class CoastTimerArray : public CoastTimers {
public:
    explicit CoastTimerArray(forms::ControlArray<forms::Timer>& timers) : timers_(timers) {}
    bool running(int light) const override { return timers_[light].Enabled(); }
    void start(int light, int ms) override {
        timers_[light].Interval(ms);
        timers_[light].Enabled(true);
    }

private:
    forms::ControlArray<forms::Timer>& timers_;
};

} // namespace

void PlayerWindow::wireEffects() {
    on(Timer4.Tick, &PlayerWindow::Timer4_Timer);
    on(Timer14.Tick, &PlayerWindow::Timer14_Timer);
    on(Timer20.Tick, &PlayerWindow::Timer20_Timer);
    on(Timer30.Tick, &PlayerWindow::Timer30_Timer);
    on(Timer12.Tick, &PlayerWindow::Timer12_Timer);
    on(Timer13.Tick, &PlayerWindow::Timer13_Timer);
    on(tball, &forms::Timer::Tick, &PlayerWindow::tball_Timer);
    on(Picture3.MouseMove, &PlayerWindow::Picture3_MouseMove);
}

// A second call while resting must return at once: it would move the start time forward and read
// Timer20 as off, and wakeEffects would then make up too few ticks and leave red and blue stopped.
// Timer20's state stands for Timer30 too, since selectEffect switches the two together.
void PlayerWindow::restEffectsWhileIdle() {
    if (effectsRestingSince_ || effectDraws(settings.specialEffect)) return;
    effectsRestingSince_ = forms::clock().nowMs();
    redAndBlueRested_ = Timer20.Enabled();
    for (forms::Timer* t : {&Timer4, &Timer14, &Timer20, &Timer30}) t->Enabled(false);
}

// Makes up the ticks the colour levels missed, as the length of the rest divided by each timer's
// interval, which must not be 0. A rest of 1000 ms at an interval of 300 gives 3 ticks; the last
// 100 ms are dropped.
void PlayerWindow::wakeEffects() {
    if (!effectsRestingSince_) return;
    const std::int64_t rested = forms::clock().nowMs() - *std::exchange(effectsRestingSince_, std::nullopt);
    effects.green.tick(rested / Timer14.Interval());
    Timer4.Enabled(true);
    Timer14.Enabled(true);
    // Red and blue catch up only if they were running when the rest began; otherwise their levels
    // stay where they stopped.
    if (!std::exchange(redAndBlueRested_, false)) return;
    effects.red.tick(rested / Timer20.Interval());
    effects.blue.tick(rested / Timer30.Interval());
    Timer20.Enabled(true);
    Timer30.Enabled(true);
}

// Waking comes first because it may switch Timer20 and Timer30 on again, which the next lines
// undo. Resting comes last because it judges the new settings.specialEffect.
void PlayerWindow::selectEffect(int effect) {
    wakeEffects();
    Timer20.Enabled(false);
    Timer30.Enabled(false);
    Timer3.Enabled(true);
    settings.specialEffect = effect;
    const auto chosen = static_cast<SpecialEffect>(effect);
    if (chosen == SpecialEffect::Wave) {
        ScaleMode(forms::vbPoints);
        Picture3.ScaleMode(forms::vbPoints);
        Picture20.ScaleMode(forms::vbTwips);
    } else {
        ScaleMode(forms::vbTwips);
        Picture3.ScaleMode(forms::vbTwips);
    }
    switch (chosen) {
    case SpecialEffect::Stars:
        Picture3.Cls();
        Picture3.AutoRedraw(true);
        Picture3.DrawWidth(1);
        break;
    case SpecialEffect::Lights: Picture3.AutoRedraw(true); break;
    case SpecialEffect::Circles:
        Picture3.Cls();
        Picture3.FillStyle(forms::vbFSSolid);
        Picture3.DrawWidth(3);
        // Without AutoRedraw the circles go straight to the screen and no picture of them is kept
        // for repainting.
        Picture3.AutoRedraw(false);
        break;
    case SpecialEffect::Wave:
        Picture3.DrawWidth(1);
        Picture3.FillStyle(forms::vbFSTransparent);
        Picture3.AutoRedraw(true);
        break;
    // The one effect drawn from all three colour levels, so red and blue must move; green has
    // Timer14, which runs for the other drawing effects too.
    case SpecialEffect::Kaleidoscope:
        Timer20.Enabled(true);
        Timer30.Enabled(true);
        break;
    case SpecialEffect::None:
        // Timer3's tick shows the pane, so it is stopped before the pane is hidden.
        Timer3.Enabled(false);
        engine.controls.effectsPaneShown = false;
        Picture3.Visible(false);
        Combo1.Visible(true);
        break;
    default: break;
    }
    restEffectsWhileIdle();
}

void PlayerWindow::Timer4_Timer() {
    // Nothing is drawn while the window is minimised. (A hidden pane goes on being drawn: it shows
    // its picture the moment it appears.)
    if (WindowState() == forms::vbMinimized) return;
    PaneCanvas pane(Picture3);
    switch (static_cast<SpecialEffect>(settings.specialEffect)) {
    case SpecialEffect::Stars: effects.stars.step(pane, Picture3.Width(), Picture3.Height(), random); break;
    case SpecialEffect::Lights: {
        Picture3.Cls();
        // Made after Cls, so that the handle is the one the pane has once it is cleared.
        PanePixels pixels(Picture3);
        CoastTimerArray coasting(tball);
        const LightsArea area{Width(), Height(), double(forms::Screen::TwipsPerPixelX()),
                              double(forms::Screen::TwipsPerPixelY())};
        effects.lights.ballmove(pixels, area, coasting, random);
        break;
    }
    case SpecialEffect::Circles: circlesStep(pane, random); break;
    case SpecialEffect::Wave:
        // A result other than 0 is the delay in milliseconds until Timer13_Timer changes the
        // wave's frequency; 0 leaves that timer as it is.
        if (const int ms = effects.wave.step(pane, effects.green.level, random); ms != 0) {
            Timer13.Interval(ms);
            Timer13.Enabled(true);
        }
        break;
    case SpecialEffect::Kaleidoscope: kalo(); break;
    default: break;
    }
}

void PlayerWindow::kalo() {
    PaneCanvas pane(Picture3);
    // Other processes get the processor between the line groups; the player's own events wait.
    effects.kaleidoscopeColour =
        kaleidoscopeStep(pane, effects.red.level, effects.green.level, effects.blue.level, random,
                         [] { std::this_thread::yield(); });
}

// Each timer moves one level by a tick. wakeEffects divides by the intervals of these same timers,
// so the pairing must match there.
void PlayerWindow::Timer14_Timer() { effects.green.tick(); }
void PlayerWindow::Timer20_Timer() { effects.red.tick(); }
void PlayerWindow::Timer30_Timer() { effects.blue.tick(); }

void PlayerWindow::Timer12_Timer() {
    const auto chosen = static_cast<SpecialEffect>(settings.specialEffect);
    if (chosen == SpecialEffect::Wave) effects.wave.rampAngle(effects.ramp);
    if (chosen == SpecialEffect::Lights) effects.lights.rampRadius(effects.ramp);
}

void PlayerWindow::Timer13_Timer() {
    // A setting that is absent counts as off, as does any value but 1.
    const bool spastic = settings.waveSpazticity && *settings.waveSpazticity == 1;
    effects.wave.frequencyChange(settings.waveDelay, spastic, random);
    // One change for each request: the timer stays off until a wave step asks again.
    Timer13.Enabled(false);
}

void PlayerWindow::tball_Timer(int Index) { tball[Index].Enabled(false); }

void PlayerWindow::Picture3_MouseMove(int, int, float, float) { tmroff(); }

} // namespace player
