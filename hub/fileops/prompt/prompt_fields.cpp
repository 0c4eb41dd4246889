/*
 * Turns the selected name and rows into the texts the prompt dialog shows, and the typed answer
 * into a name, a path or a yes-or-no decision. For a rename, the extension and tick that
 * renameFields produces are the values renamedName takes back with the answer. For a delete,
 * deletesOfferedRows compares the answer with the one deleteFields offered, so the same
 * DeleteFields has to be kept until OK. A leading backslash is what marks a folder throughout. No
 * state is held between calls.
 */
#include "hub/fileops/prompt/prompt_fields.h"

#include "common/list_file.h"
#include "common/text_to_fit.h"

#include "platform/system/ascii_case.h"
#include "platform/system/host_names.h"

namespace hub::prompt {

namespace {

// The last "." before the name's last character, searching back from the one before it.
std::optional<std::size_t> dotBeforeLast(const std::string& name) {
    // Without this guard size() - 2 would wrap round for a short name, and rfind would then search
    // the whole of it and find the dot in ".".
    if (name.size() < 2) return std::nullopt;
    const std::size_t dot = name.rfind('.', name.size() - 2);
    if (dot == std::string::npos) return std::nullopt;
    return dot;
}

} // namespace

PromptMode modeOfTitle(const std::string& title) {
    // substr clamps to the title's length, so a short or empty title gives None instead of
    // throwing. The comparison is case-sensitive, and the titles renameFields writes have to keep
    // these beginnings.
    const std::string head = title.substr(0, 5);
    if (head == "Make ") return PromptMode::MakeDirectory;
    if (head == "Renam") return PromptMode::Rename;
    if (head == "Hyper") return PromptMode::HyperlinkRename;
    if (head == "Delet") return PromptMode::DeleteFiles;
    return PromptMode::None;
}

std::string renameExtension(const std::string& name) {
    const std::optional<std::size_t> dot = dotBeforeLast(name);
    // A dot in first place gives no extension here, though deleteType accepts it: .profile keeps
    // nothing in a rename but has a type for deletion.
    if (!dot || *dot == 0) return {};
    return sys::lowerAscii(name.substr(*dot));
}

bool isHyperlinkName(const std::string& name) {
    // No dot is required, so "myhyp" counts as well as "my.hyp". The size test keeps the
    // subtraction from wrapping.
    return name.size() >= 3 && sys::lowerAscii(name.substr(name.size() - 3)) == "hyp";
}

std::optional<RenameFields> renameFields(const std::string& selected) {
    if (selected.empty()) return std::nullopt;
    const bool folder = selected.front() == '\\';
    const std::string name = folder ? selected.substr(1) : selected;
    RenameFields f;
    f.lowerCaption = "  New Name";
    if (isHyperlinkName(name)) {
        f.title = "Hyperlink Rename";
        f.upperCaption = "Old name";
        f.hyperlink = true;
        // The answer, extension and selection length stay at their defaults on this path.
        return f;
    }
    f.title = folder ? "Rename directory" : "Rename file";
    f.upperCaption = "Old Name";
    f.upperText = name;
    f.extension = renameExtension(name);
    if (!f.extension.empty()) {
        // Cutting by length works whatever the case of the original: NOTES.TXT has the extension
        // ".txt", and 9 - 4 leaves "NOTES".
        f.answer = name.substr(0, name.size() - f.extension.size());
        f.keepExtension = true;
    }
    f.selectLength = static_cast<int>(name.size());
    return f;
}

std::string withKeptExtension(const std::string& answer, const std::string& extension, bool keep) {
    if (extension.empty() || !keep) return answer;
    // An answer shorter than the extension is compared whole, which avoids a negative start for
    // substr.
    const std::string tail =
        answer.size() >= extension.size() ? answer.substr(answer.size() - extension.size()) : answer;
    // Just the tail is lowered, so the extension must arrive in lower case, as renameExtension
    // returns it.
    return sys::lowerAscii(tail) == extension ? answer : answer + extension;
}

std::optional<std::string> renamedName(const std::string& typed, const std::string& extension, bool keep) {
    // An empty answer also has no character other than a dot, so it is refused here too.
    if (typed.find_first_not_of('.') == std::string::npos) return std::nullopt;
    std::string name = withKeptExtension(typed, extension, keep);
    // The checks run on the finished name, after the extension has been added, since that is the
    // name the item would get.
    if (!isPlainName(name) || !common::isListedName(name)) return std::nullopt;
    return name;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

std::optional<std::string> deleteType(const std::string& name) {
    const std::optional<std::size_t> dot = dotBeforeLast(name);
    if (!dot) return std::nullopt;
    // The type is never empty, because the dot found always has a character after it. Its case is
    // kept, unlike that of renameExtension.
    return name.substr(*dot + 1);
}

DeleteFields deleteFields(const std::string& selected, const std::vector<std::string>& rows,
                          bool foldersDeletable) {
    DeleteFields f;
    // Dropping empty rows here is what makes the later front() calls on f.rows valid.
    for (const std::string& row : rows)
        if (!row.empty() && (foldersDeletable || row.front() != '\\')) f.rows.push_back(row);
    if (f.rows.size() == 1 && f.rows.front().front() != '\\') {
        f.answer = f.rows.front();
    } else {
        // The rows "\d1" and "a.txt" give "\d1, a.txt"; with no rows the answer stays empty.
        for (const std::string& row : f.rows) f.answer += (f.answer.empty() ? "" : ", ") + row;
    }
    // This looks at the name box alone, so rows and answer are already filled when a folder or
    // nothing is selected.
    if (selected.empty() || selected.front() == '\\') return f;
    f.fileSelected = true;
    if (const std::optional<std::string> type = deleteType(selected)) {
        f.typePattern = "*." + *type;
        f.typeCaption = "All " + *type + " files ( *." + *type + " )";
    }
    return f;
}

bool deletesOfferedRows(const DeleteFields& fields, const std::string& answer) {
    // The empty test also protects front() in the next line.
    if (fields.rows.empty() || answer != fields.answer) return false;
    // A single file with its name unchanged gives false and so is handled as a pattern; a single
    // folder gives true.
    return fields.rows.size() > 1 || fields.rows.front().front() == '\\';
}

namespace {

std::string counted(std::size_t count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

} // namespace

std::string permanentDeleteQuestion(const std::vector<std::string>& entries) {
    std::size_t folders = 0;
    // An empty entry counts as a file, and the test for it keeps front() valid.
    for (const std::string& entry : entries) folders += !entry.empty() && entry.front() == '\\';
    const std::size_t files = entries.size() - folders;
    if (entries.size() == 1)
        return folders == 1
                   ? "Delete the folder " + sys::visibleText(entries.front().substr(1)) + " permanently?"
                   : "Delete " + sys::visibleText(entries.front()) + " permanently?";
    // An empty list also ends here, worded as "these 0 files".
    if (folders == 0) return "Delete these " + counted(files, "file") + " permanently?";
    if (files == 0) return "Delete these " + counted(folders, "folder") + " permanently?";
    return "Delete " + counted(files, "file") + " and " + counted(folders, "folder") + " permanently?";
}

bool directoryNameRefused(const std::string& typed) {
    std::size_t characters = 0; // UTF-8: every byte but the continuation bytes starts one
    for (const char c : typed)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    // Eight characters pass and nine are refused. An empty name is not refused here.
    return characters > 8 || typed.find('.') != std::string::npos;
}

std::string withoutLeadingSlashesAndBlanks(const std::string& typed) {
    const std::size_t start = typed.find_first_not_of("\\ ");
    return start == std::string::npos ? std::string() : typed.substr(start);
}

std::string newDirectoryPath(const std::string& folder, const std::string& name) {
    // "C:\" and "new" give "C:\new", while "C:\a" is longer than three characters and gets a
    // backslash first.
    return folder.size() == 3 ? folder + name : folder + "\\" + name;
}

std::string nameToFit(const std::string& name, double room,
                      const std::function<double(const std::string&)>& widthOf) {
    return common::cutInMiddleToFit(name, room, widthOf);
}

} // namespace hub::prompt
