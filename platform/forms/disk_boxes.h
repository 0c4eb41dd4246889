#pragma once
// The list boxes that know the disk: DriveListBox (the drives), DirListBox (a folder, its
// parents and its subdirectories) and FileListBox (the files of a folder matching a pattern).
// They read the virtual drives. Setting Drive, Path or Pattern runs the change event before the
// setter returns, only when the value changed; a program usually chains them: the drive box's
// Change sets the directory box's Path, whose Change sets the file box's Path.
#include "platform/forms/disk_entries.h"
#include "platform/forms/lists.h"

#include <string>
#include <vector>

namespace forms {

// What the drive and directory boxes share: their colours and font.
class DiskBox : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        Colour BackColor = vbWindowBackground;
        Colour ForeColor = vbWindowText;
        forms::Font Font{};
        FORMS_COMMON_PROPS;
    };
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c);
    Colour ForeColor() const { return p_.ForeColor; }
    void ForeColor(Colour c);
    Props snapshot() const;

protected:
    DiskBox(Container* parent, Rect at, const Props& props);
    forms::Font* fontSlot() override { return &p_.Font; }
    void showColours();
    Props p_;
};

class DriveListBox : public DiskBox {
public:
    DriveListBox(Container* parent, Rect at, const Props& props);

    // The selected entry ("c: [label]"); starts at the current drive.
    std::string Drive() const;
    // Selects the drive named by the first letter ("d:", "d:\path"). A drive that is not mapped
    // or not ready is not selected: false, with Err 68.
    bool Drive(const std::string& drive);
    int ListCount() const { return int(entries_.size()); }
    std::string List(int index) const;
    int ListIndex() const { return index_; }
    // Selecting an entry makes it the drive (the user's choice goes through here too).
    void ListIndex(int index);
    // Reads the drive table again, keeping the selected drive.
    void Refresh();

    Event<> Change;

private:
    void show();
    std::vector<std::string> entries_;
    int index_ = -1;
};

class DirListBox : public DiskBox {
public:
    DirListBox(Container* parent, Rect at, const Props& props);

    // The folder shown ("C:\" or "C:\a\b"); starts at the current directory.
    const std::string& Path() const { return path_; }
    // Shows another folder; "d:" shows drive D's own current directory. A folder that does not
    // exist is not shown: false, with Err 76 (68 when its drive is not ready).
    bool Path(const std::string& path);
    // Subdirectories count from 0; -1 is the folder itself, -2 its parent, and so on to the root.
    std::string List(int index) const;
    int ListCount() const { return int(subdirs_.size()); }
    // The highlighted entry, in List's numbering; -1 (the folder itself) after every Path.
    int ListIndex() const { return index_; }
    void ListIndex(int index);
    void Refresh();

    Event<> Change;

private:
    void show();
    int depth() const { return int(parents_.size()); } // entries above the subdirectories
    std::string path_;
    std::vector<std::string> parents_; // root first, the folder itself last (full paths)
    std::vector<std::string> subdirs_; // names
    int index_ = -1;
};

class FileListBox : public ListBox {
public:
    struct Props {
        std::string Path{}; // "" starts at the current directory
        std::string Pattern = "*.*";
        bool Archive = true, Hidden = false, Normal = true, ReadOnly = true, System = false;
        int MultiSelect = vbMultiSelectNone;
        Colour BackColor = vbWindowBackground;
        Colour ForeColor = vbWindowText;
        forms::Font Font{};
        FORMS_COMMON_PROPS;
    };
    FileListBox(Container* parent, Rect at, const Props& props);

    const std::string& Path() const { return path_; }
    // Lists another folder; false, with Err 76, when it does not exist.
    bool Path(const std::string& path);
    const std::string& Pattern() const { return pattern_; }
    // ";"-separated DOS patterns ("*.jpg;*.gif", "*." for names without an extension).
    void Pattern(const std::string& patterns);
    // The selected file's name ("" for none).
    std::string FileName() const { return Text(); }
    bool Archive() const { return filter_.Archive; }
    void Archive(bool on);
    bool Hidden() const { return filter_.Hidden; }
    void Hidden(bool on);
    bool Normal() const { return filter_.Normal; }
    void Normal(bool on);
    bool ReadOnly() const { return filter_.ReadOnly; }
    void ReadOnly(bool on);
    bool System() const { return filter_.System; }
    void System(bool on);
    // Reads the folder again with the pattern; the selection is dropped.
    void Refresh();
    Props snapshot() const;

    Event<> PathChange, PatternChange;

private:
    // The file list comes from the disk, not from the program.
    using ListControl::AddItem;
    using ListControl::Clear;
    using ListControl::RemoveItem;
    void setFilter(bool FileFilter::*flag, bool on);
    std::string path_;
    std::string pattern_;
    FileFilter filter_;
};

} // namespace forms
