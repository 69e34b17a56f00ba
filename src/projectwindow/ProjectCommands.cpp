/*
 * Runs the project file commands shared by the project window and the rest of the program: asking
 * about unsaved changes, saving, opening, starting anew, offering recovery copies after an
 * abnormal end, and keeping the list of recent projects. Every command works on the app's single
 * ProjectSession and talks to the user through PlatformServices dialogs. Saving and opening both
 * record the path in the recent list before the session changes, because the window reloads that
 * list when the session announces its new state. The recent list lives in an INI file, normally
 * under the writable app configuration folder, and is cut to eight entries on every read and
 * write.
 */
#include "projectwindow/ProjectCommands.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

#include "kit/CabinetCoolApp.h"
#include "kit/FileAccess.h"
#include "kit/PlatformServices.h"
#include "kit/ProjectSession.h"
#include "projectwindow/frmProject.h"

namespace {

// The cap on the recent list. Both reading and remembering cut the list to this many entries.
constexpr int kRecentCount = 8;
// When not empty, this path replaces the default location of the recent list. It is set through
// setRecentProjectsFile.
QString g_recentFile;

// With no path set, the list is the file recent-projects.ini in the writable app configuration
// location.
QString recentFile() {
    if (!g_recentFile.isEmpty()) return g_recentFile;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/recent-projects.ini");
}

// Common setup for the open and save dialogs: they start in the calculation folder, offer the
// project filter and an all-files filter, and add the project suffix when none is typed.
PlatformServices::FileDialog projectDialog(const CabinetCoolApp& app, const QString& title) {
    PlatformServices::FileDialog d;
    d.title = title;
    d.startFolder = projectStartFolder(app);
    d.filters = {QStringLiteral("CabinetCool 프로젝트 (*.ccproj)"),
                 QStringLiteral("모든 파일 (*)")};
    d.defaultSuffix = kProjectFileSuffix;
    return d;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

// The app's calculation folder, converted from its UTF-16 path to Qt's forward-slash form.
QString projectStartFolder(const CabinetCoolApp& app) {
    return QDir::fromNativeSeparators(
        QString::fromStdU16String(app.paths().calculationFolder().u16string()));
}

// Returns true when the caller may go on and replace the current project: nothing was modified,
// the save succeeded, or the user chose not to save. The buttons are save (0, the default), don't
// save (1) and cancel (2, the escape answer), so cancel and a failed save both return false.
bool confirmProjectSaved(CabinetCoolApp& app, QWidget* parent) {
    ProjectSession& session = app.project();
    if (!session.modified()) return true;
    const int answer = app.platform().askQuestion(
        parent,
        QStringLiteral("프로젝트 \"%1\"에 저장하지 않은 변경이 있습니다. 저장할까요?")
            .arg(session.displayName()),
        {QStringLiteral("저장"), QStringLiteral("저장 안 함"), QStringLiteral("취소")}, 0, 2);
    if (answer == 0) return saveProject(app, parent, false);
    return answer == 1;
}

// askName forces the dialog, as Save As does. A project that was never saved, or a read-only
// session, also goes through the dialog instead of being written to its own path.
bool saveProject(CabinetCoolApp& app, QWidget* parent, bool askName) {
    ProjectSession& session = app.project();
    QString path = session.filePath();
    if (askName || path.isEmpty() || session.readOnly()) {
        PlatformServices::FileDialog d = projectDialog(app, QStringLiteral("프로젝트 저장"));
        d.defaultName = session.displayName() + QStringLiteral(".") + kProjectFileSuffix;
        path = app.platform().saveFileName(parent, d);
        // An empty name means the dialog was cancelled. The date is not stamped and nothing is
        // written.
        if (path.isEmpty()) return false;
    }
    // The date of the project is the day it was last saved.
    ProjectInfo info = session.project().info;
    // The date is stored in ISO form, year-month-day. It is put into the session before fileBytes
    // is read, so the written bytes carry it.
    info.date = QDate::currentDate().toString(Qt::ISODate);
    session.setInfo(info);
    FileWriteError error = FileWriteError::None;
    // On failure, error says why, and the message tells the user the existing file under that name
    // was left as it was.
    if (!replaceFileContents(path, session.fileBytes(), &error)) {
        app.platform().errorBox(
            parent, QStringLiteral("프로젝트 저장 오류"),
            QStringLiteral("프로젝트를 저장할 수 없습니다. 그 이름의 파일은 바뀌지 "
                           "않았습니다.\n%1\n\n%2")
                .arg(nativePath(path), fileWriteErrorText(error)));
        return false;
    }
    // The list first: the window shows it when the project says it is saved.
    rememberRecentProject(path);
    // The path given here is the one later plain saves go to, so a Save As moves the session onto
    // the new file.
    session.markSaved(path);
    return true;
}

// Returns false when the user cancels at the unsaved-changes question or when the file is refused.
// Returns true once the project is open, even if changes were noted or it opened read-only.
bool openProjectFile(CabinetCoolApp& app, QWidget* parent, const QString& path) {
    if (!confirmProjectSaved(app, parent)) return false;
    PlatformServices& platform = app.platform();
    // refuse shows the path and the reason, then returns false, so each check below can return its
    // result directly.
    auto refuse = [&](const QString& why) {
        platform.messageBox(
            parent,
            QStringLiteral("프로젝트를 열 수 없습니다.\n%1\n\n%2").arg(nativePath(path), why));
        return false;
    };
    if (!QFileInfo::exists(path)) return refuse(QStringLiteral("파일을 찾을 수 없습니다."));
    QFile file;
    if (!openRegularFile(file, path)) return refuse(QStringLiteral("파일을 읽을 수 없습니다."));
    // One byte over the limit tells a file that is too large.
    const QByteArray bytes = file.read(kMaxProjectFileBytes + 1);
    const ProjectReading reading = ReadProject(bytes);
    if (!reading.project) return refuse(reading.error);
    // This is the same order as in saveProject: the recent list holds this path before openProject
    // makes the window refresh.
    rememberRecentProject(path);
    // The session is read-only when the file uses a newer format, or when texts were cut on
    // reading. The version is kept so the title can name it.
    app.project().openProject(*reading.project, path, reading.readOnly || reading.textsCut,
                              reading.version);
    if (!reading.changes.isEmpty()) {
        // What is shown is not what the file holds: a save writes it.
        app.project().markModified();
        // The message lists each change the reader made on its own line. When texts were cut, it
        // adds why the project opened read-only.
        platform.messageBox(
            parent,
            QStringLiteral("프로젝트를 열면서 다음을 바꿨습니다. 파일은 그대로입니다.\n%1\n\n%2%3")
                .arg(nativePath(path), reading.changes.join(QLatin1Char('\n')),
                     reading.textsCut
                         ? QStringLiteral("\n\n잘린 글의 나머지를 잃지 않도록 읽기 전용으로 "
                                          "엽니다: 저장하려면 다른 이름으로 저장하세요.")
                         : QString()));
    }
    // This second message is shown only for a file in a newer format version.
    if (reading.readOnly) {
        platform.messageBox(
            parent, QStringLiteral("이 프로젝트는 더 새로운 형식 버전 %1로 저장되었습니다. 읽기 "
                                   "전용으로 엽니다: 저장하려면 다른 이름으로 저장하세요.\n%2")
                        .arg(reading.version)
                        .arg(nativePath(path)));
    }
    return true;
}

bool openProjectDialog(CabinetCoolApp& app, QWidget* parent) {
    PlatformServices::FileDialog d = projectDialog(app, QStringLiteral("프로젝트 열기"));
    // The dialog opens a file, so there is no overwrite question.
    d.confirmOverwrite = false;
    const QString path = app.platform().openFileName(parent, d);
    if (path.isEmpty()) return false;
    return openProjectFile(app, parent, path);
}

// The session starts a new project only after the unsaved-changes question lets it.
bool startNewProject(CabinetCoolApp& app, QWidget* parent) {
    if (!confirmProjectSaved(app, parent)) return false;
    app.project().newProject();
    return true;
}

// Goes through the leftover recovery copies one by one. Discarding one deletes it and moves to the
// next. Restoring stops the loop after the first success. A copy that cannot be read shows a
// message, and the next copy is offered.
void offerProjectRecovery(CabinetCoolApp& app, QWidget* parent) {
    const QList<ProjectSession::Leftover> copies = ProjectSession::leftoverRecoveryCopies();
    bool restored = false;
    for (const ProjectSession::Leftover& copy : copies) {
        // One project at a time: after one is restored, the rest stay for
        // a later start.
        if (restored) break;
        const int answer = app.platform().askQuestion(
            parent,
            QStringLiteral("프로그램이 정상적으로 끝나지 않았습니다. 저장하지 않은 프로젝트 "
                           "\"%1\"의 복구본이 있습니다 (%2).\n복구할까요?")
                .arg(copy.name,
                     QLocale(QLocale::Korean).toString(copy.written, QLocale::ShortFormat)),
            {QStringLiteral("복구"), QStringLiteral("버리기")}, 0, 0);
        // Only the second button discards. The default and escape answer, 0, restores.
        if (answer == 1) {
            ProjectSession::discardLeftover(copy);
            continue;
        }
        QString error;
        if (app.project().restoreRecoveryCopy(copy, &error)) {
            restored = true;
        } else {
            app.platform().messageBox(parent, QStringLiteral("복구본을 읽을 수 없습니다.\n%1\n\n%2")
                                                  .arg(nativePath(copy.file), error));
        }
    }
}

// Empty entries are dropped and the list is cut to kRecentCount. For example, a file holding ten
// paths yields its first eight.
QStringList recentProjects() {
    QSettings settings(recentFile(), QSettings::IniFormat);
    QStringList list = settings.value(QStringLiteral("recent")).toStringList();
    list.removeAll(QString());
    return list.mid(0, kRecentCount);
}

// The path is stored in absolute form, so a relative and an absolute name of the same file count
// once. An existing entry moves to the front: remembering B in [A, B, C] gives [B, A, C].
void rememberRecentProject(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = recentProjects();
    list.removeAll(absolute);
    list.prepend(absolute);
    QSettings settings(recentFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("recent"), QStringList(list.mid(0, kRecentCount)));
}

// Removes the exact string, which is not made absolute. Callers pass a path as the list stores it,
// as openRecent does.
void forgetRecentProject(const QString& path) {
    QStringList list = recentProjects();
    list.removeAll(path);
    QSettings settings(recentFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("recent"), list);
}

// An empty path sends the list back to its default file.
void setRecentProjectsFile(const QString& path) { g_recentFile = path; }

// Asks the app to keep a frmProject window prepared ahead of its opening.
void keepProjectWindowReady(CabinetCoolApp& app) { app.keepWindowReady<frmProject>(700); }
