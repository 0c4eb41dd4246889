/*
 * Keeps ten blank-padded text fields in one byte buffer and puts the zip records into the state a
 * call starts from.
 */
#include "platform/zip/zip_records.h"

namespace zipio {

ZipStrings::ZipStrings() { bytes_.fill(' '); }

void ZipStrings::set(ZipField field, std::string_view value) {
    // The field starts where the widths before it end: ItemList at 260, TempDir at 260 + 5120 =
    // 5380.
    putBlankPadded(bytes_.data() + offsetOf(field), widthOf(field), value);
}

std::string_view ZipStrings::raw(ZipField field) const {
    return {bytes_.data() + offsetOf(field), widthOf(field)};
}

std::string_view ZipStrings::text(ZipField field) const { return withoutTrailingBlanks(raw(field)); }

void resetzipcmd(ZipCommandRecord& command, ZipStrings& strings, ZipStatus& status) {
    // Zeroing comes first, since it would wipe the values set below; 188 divides by 4, so no byte
    // is missed.
    for (std::size_t offset = 0; offset < ZipCommandRecord::byteSize; offset += 4)
        command.setInt32At(offset, 0);
    command.setInt32At(ZipCommandRecord::sizeAt, static_cast<std::int32_t>(ZipCommandRecord::byteSize));
    command.setFunction(ZipFunction::Idle);
    command.setInt32At(ZipCommandRecord::levelWordAt, 5);
    // Option bits 4 and 8.
    command.setInt16At(ZipCommandRecord::optionBitsAt, 4 + 8);

    for (int i = 0; i < 4; ++i) status.setField(i, 0);
    for (std::size_t i = 0; i + 1 < ZipStrings::widths.size(); ++i) strings.set(static_cast<ZipField>(i), "");
    strings.set(ZipField::StatusTitle, zipStatusTitle);
}

} // namespace zipio
