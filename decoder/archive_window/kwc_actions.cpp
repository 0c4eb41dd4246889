// The archive window's actions on its entries: opening, moving, adding, removing, saving back,
// repacking, leaving, the picture buttons' frames and hints, and the menus. They come with the
// window's actions; until then each does nothing.
#include "decoder/archive_window/kwc.h"

namespace decoder {

void Kwc::openentry() {}
void Kwc::mover() {}
void Kwc::gogo() {}
void Kwc::zippadd() {}
void Kwc::removeentry() {}
void Kwc::repackexit() {}
void Kwc::savetozip() {}
void Kwc::pressframe(forms::Control&) {}
void Kwc::raiseframe(forms::Control&) {}
void Kwc::Image1_MouseDown(int, int, int, float, float) {}
void Kwc::Image1_MouseMove(int, int, int, float, float) {}
void Kwc::Image1_MouseUp(int, int, int, float, float) {}
void Kwc::image2_MouseDown(int, int, int, float, float) {}
void Kwc::image2_MouseMove(int, int, int, float, float) {}
void Kwc::image2_MouseUp(int, int, int, float, float) {}
void Kwc::Picture1_Paint() {}
void Kwc::Picture1_MouseMove(int, int, float, float) {}
void Kwc::Picture2_Paint() {}
void Kwc::List7_MouseMove(int, int, float, float) {}
void Kwc::List7_DblClick() {}
void Kwc::Picture9_MouseDown(int, int, float, float) {}
void Kwc::Picture9_MouseMove(int, int, float, float) {}
void Kwc::Picture9_MouseUp(int, int, float, float) {}
void Kwc::peo_Click() {}
void Kwc::rpnex_Click() {}
void Kwc::exnrp_Click() {}
void Kwc::adtozip_Click() {}
void Kwc::remzip_Click() {}
void Kwc::savzipch_Click() {}
void Kwc::abt_Click() {}
void Kwc::opt_Click() {}
void Kwc::ads_Click() {}
void Kwc::rrm_Click() {}
void Kwc::Command2_Click() {}
void Kwc::Command3_Click() {}
void Kwc::Command4_Click() {}
void Kwc::Dir1_Change() {}
void Kwc::Dir1_Click() {}
void Kwc::Drive1_Change() {}

} // namespace decoder
