#pragma once
// Loads and shows the 4D board window.
namespace game::start {

void showForm2();

} // namespace game::start
