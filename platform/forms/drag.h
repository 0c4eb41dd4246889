#pragma once
// What a drop from another program carries (OLEDragOver/OLEDragDrop's Data): the dropped files
// as paths on the virtual drives, or text. The events themselves and DragMode, Drag, DragOver
// and DragDrop are members of every control (control.h).
#include <string>
#include <vector>

namespace forms {

enum { vbCFText = 1, vbCFBitmap = 2, vbCFDIB = 8, vbCFFiles = 15 };
enum { vbDropEffectNone = 0, vbDropEffectCopy = 1, vbDropEffectMove = 2 };

class DataObject {
public:
    DataObject(std::vector<std::string> files, std::string text, bool fromOutside)
        : files_(std::move(files)), text_(std::move(text)), outside_(fromOutside) {}
    // Whether the data holds the format (vbCFFiles, vbCFText).
    bool GetFormat(int format) const;
    // The text (vbCFText); "" for other formats.
    std::string GetData(int format = vbCFText) const;
    // The dropped files as Windows paths ("Z:\home\me\a.txt"), in the order they came.
    const std::vector<std::string>& Files() const { return files_; }
    // True for a drop that another program started; false for a drag of this program's own.
    bool fromOutside() const { return outside_; }

private:
    std::vector<std::string> files_;
    std::string text_;
    bool outside_;
};

} // namespace forms
