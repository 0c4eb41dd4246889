// The player as its module runs it, started without a song: once its window is up, the file
// named by the one argument (a path on drive C:, "C:\songs\tune.mp3") is opened by File →
// "Open a single song or video" as a user picks it there, and a song is played as the play
// button does; a message box it shows is answered with its default button a moment later, as a
// user reads and closes it. The toolkit's sound mends are linked in as in the player's module.
#include "common/end_watch.h"
#include "player/menu_holder.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"

#include "platform/forms/app.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <string>

namespace {

void openByDialog(const std::string& file) {
    const auto cut = file.rfind('\\');
    const std::string folder = file.substr(0, cut), name = file.substr(cut + 1);
    player::menuHolder->opensing_Click();
    player::PlaylistEditor& editor = *player::playlistEditor;
    (void)editor.Dir1.Path(folder);
    editor.preiconize();
    for (int i = 0; i < editor.List4.ListCount(); ++i) editor.List1.Selected(i, editor.List4.List(i) == name);
    const bool film = name.ends_with(".mpg") || name.ends_with(".avi");
    editor.Command2_Click(); // a film opens its own window here
    if (!film) player::playerWindow->aplay();
}

// Closes a message box that is up, as the user's press on its default button does.
void answerMessageBoxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QPushButton* button = box->defaultButton()) button->click();
    });
    timer->start(300);
}

} // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "";
    return forms::runProgram(1, argv, [&] {
        forms::App::Title("Melvox");
        player::setCommandLine("");
        forms::onEndSignal([] {
            if (player::playerWindow.isLoaded()) forms::Unload(*player::playerWindow);
        });
        common::endWithin(std::chrono::milliseconds(1800));
        player::playerWindow.get();
        answerMessageBoxes();
        QTimer::singleShot(0, QCoreApplication::instance(), [file] { openByDialog(file); });
    });
}
