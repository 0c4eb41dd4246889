#include "platform/system/process_start.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>

namespace sys {

namespace {

std::atomic<long> requests{0};

} // namespace

long startRequests() { return requests.load(); }

long startProgram(const std::string& hostProgram, const std::vector<std::string>& arguments,
                  const std::string& workFolder) {
    ++requests;
    if (hostProgram.empty()) return 0;
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    qint64 pid = 0;
    bool started = QProcess::startDetached(QString::fromStdString(hostProgram), args,
                                           QString::fromStdString(workFolder), &pid);
    return started && pid > 0 ? static_cast<long>(pid) : 0;
}

long openWithDesktop(const std::string& target, const std::string& workFolder) {
    if (target.empty()) return 0;
    return startProgram("xdg-open", {target}, workFolder);
}

} // namespace sys
