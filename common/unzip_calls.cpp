/*
 * Brings the three records of an unzip call to a known starting state by blanket clearing first
 * and then setting the fields that differ.
 */
#include "common/unzip_calls.h"

namespace common {

void resetunzipcmd(zipio::UnzipCommandRecord& command, zipio::UnzipStrings& strings,
                   zipio::ZipStatus& status) {
    using zipio::UnzipCommandRecord;
    // Clears four bytes a time, so the mode word's whole slot is passed over: zeroing it would
    // wipe the padding too. Must run before the settings below, which it would undo.
    for (std::size_t offset = 0; offset < UnzipCommandRecord::byteSize; offset += 4)
        if (offset != 56 && offset != UnzipCommandRecord::modeWordAt) command.setInt32At(offset, 0);
    command.setInt32At(UnzipCommandRecord::sizeAt, UnzipCommandRecord::declaredSize);
    command.setFunction(zipio::UnzipFunction::Idle);
    command.setEntryIndex(-1);
    command.setInt32At(48, -1);
    command.setInt32At(52, -1);
    // The mode word: 2, plus 4, plus 8. The padding after it stays as it is.
    command.setInt16At(UnzipCommandRecord::modeWordAt, 2 + 4 + 8);

    for (int i = 0; i < 4; ++i) status.setField(i, 0);
    for (zipio::UnzipField field :
         {zipio::UnzipField::ArchivePath, zipio::UnzipField::ItemList, zipio::UnzipField::Destination,
          zipio::UnzipField::Spare, zipio::UnzipField::Password})
        strings.set(field, "");
    strings.set(zipio::UnzipField::StatusTitle, unzipStatusTitle);
}

} // namespace common
