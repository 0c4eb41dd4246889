// The copy/move window's actions that come with its engine: Copy, Move and the progress panel's
// Cancel, the backup panel, Make hyperlinks and the kill. Until they are there the buttons do
// nothing.
#include "hub/copmov/copmov.h"

namespace hub {

void CopmovForm::command1_Click() {}
void CopmovForm::Command2_Click() {}
void CopmovForm::command5_Click() {}
void CopmovForm::Command4_Click() {}
void CopmovForm::command8_Click() {}
void CopmovForm::Command11_Click() {}
void CopmovForm::Command12_Click() {}
void CopmovForm::Command13_Click() {}
void CopmovForm::Drive1_Change() {}
void CopmovForm::Dir1_Click() {}

} // namespace hub
