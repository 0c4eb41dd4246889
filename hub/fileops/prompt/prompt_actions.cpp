#include "hub/fileops/prompt/prompt_actions.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "hub/fileops/prompt/prompt_fields.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"

#include <optional>

namespace hub::prompt {

void makeDirectory(const std::string& folder, const std::string& name) {
    if (!isPlainName(name)) return;
    // A folder that exists already or cannot be made is not reported: the dialog closes as after
    // success.
    static_cast<void>(rt::mkDir(newDirectoryPath(folder, name)));
}

bool renameItem(const std::string& oldName, const std::string& newName) {
    if (!isPlainName(newName) || !common::isListedName(newName)) return rt::fail(rt::ErrBadFileNumber);
    return rt::name(oldName, newName);
}

std::string renameFailureSubject(const std::string& oldName, const std::string& newName) {
    const int why = rt::err().number;
    return why == rt::ErrBadFileNumber || why == rt::ErrFileExists ? newName : oldName;
}

bool deleteFiles(const std::string& answer, const std::string& selectedFile) {
    if (selectedFile.empty() || answer != selectedFile) return rt::kill(answer);
    const std::optional<int> attributes = rt::getAttr(answer);
    if (!attributes || (*attributes & rt::AttrDirectory)) return rt::fail(rt::ErrFileNotFound);
    if (*attributes & rt::AttrReadOnly) return rt::fail(rt::ErrPathFileAccess);
    return rt::removeFile(answer);
}

bool rewriteHyperlinkCaption(const std::string& file, const std::string& caption) {
    const std::optional<int> attributes = rt::getAttr(file);
    if (!attributes) return false; // Err holds File not found
    if (*attributes & rt::AttrDirectory) return rt::fail(rt::ErrPathFileAccess);
    // The whole first line: a comma in the target is part of it.
    const std::optional<std::string> line = common::readHyperlinkLine(file);
    if (!line) return false; // Err says why
    const common::Hyperlink link = common::splitHyperlinkItem(*line);
    if (!common::replaceTextFile(file, common::hyperlinkLine(link.target, caption)))
        return rt::fail(rt::ErrPathFileAccess);
    return true;
}

} // namespace hub::prompt
