#include "frontend/qt/FrontEnd.h"

#include "frontend/qt/BeamGLView.h"
#include "frontend/qt/Binder.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/EventPump.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/PrintSystem.h"
#include "frontend/qt/QtDialogs.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/EndRequest.h"
#include "platform/forms/Form.h"
#include "platform/forms/Input.h"
#include "platform/forms/Runtime.h"
#include "platform/media/Player.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/VbError.h"
#include "platform/win/InputLock.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qtfe {

bool TerminationDue() { return rt::App.Terminated() && QApplication::activeModalWidget() == nullptr; }

namespace {
// The front-end whose widgets give the media player its picture windows.
Binder* videoBinder = nullptr;

// A control's native window, made on first use (called on the window thread).
std::uintptr_t NativeWindowOf(std::int64_t hWnd) {
    QWidget* widget = videoBinder ? videoBinder->WidgetOfHandle(hWnd) : nullptr;
    return widget ? static_cast<std::uintptr_t>(widget->winId()) : 0;
}

// Show mode's input lock: the form's window grabs keyboard and pointer, so no other window
// of the session gets input while the form itself still does (its ways out keep working).
// Qt ends the grab when the window hides; Unlock ends it otherwise.
class QtInputLock final : public win::InputLock {
public:
    explicit QtInputLock(Binder& binder) : binder_(binder) {}
    bool Lock(std::int64_t hWnd) override {
        QWidget* window = WindowOfHandle(hWnd);
        if (!window || !window->isVisible()) return false;
        if (locked_ != 0 && locked_ != hWnd) Unlock();
        window->grabKeyboard();
        window->grabMouse();
        locked_ = hWnd;
        return true;
    }
    void Unlock() override {
        if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        locked_ = 0;
    }
    std::int64_t LockedWindow() const override { return locked_; }

private:
    QWidget* WindowOfHandle(std::int64_t hWnd) const {
        if (hWnd == 0) return nullptr;
        for (rt::Form* form : rt::Forms())
            if (form->IsLoaded() && form->hWnd() == hWnd) return binder_.WindowOf(*form);
        return nullptr;
    }
    Binder& binder_;
    std::int64_t locked_ = 0;
};
} // namespace

FrontEnd::FrontEnd()
    : binder_(std::make_unique<Binder>()), dialogs_(std::make_unique<QtDialogs>(*binder_)),
      pump_(std::make_unique<EventPump>(*binder_)) {
    pump_->Start();
    videoBinder = binder_.get();
    media::SetNativeWindowLookup(&NativeWindowOf);
    // The beam simulation draws with OpenGL over the windows while the front-end lives.
    previousBeamFactory_ = beam::SetFactory(BeamViewFactory(*binder_));
    inputLock_ = std::make_unique<QtInputLock>(*binder_);
    win::SetInputLock(inputLock_.get());
    rt::SetPrintSystem(DesktopPrintSystem());
}

FrontEnd::~FrontEnd() {
    rt::SetPrintSystem({});
    win::SetInputLock(nullptr);
    inputLock_.reset();
    beam::SetFactory(std::move(previousBeamFactory_));
    if (videoBinder == binder_.get()) {
        media::SetNativeWindowLookup(nullptr);
        videoBinder = nullptr;
    }
    pump_.reset();
    dialogs_.reset();
    binder_.reset();
}

bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

bool SaveScreenshot(QWidget* window, const std::string& path) {
    if (!window) return false;
    const QString file = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return window->grab().save(file, "PNG");
}

namespace {

QString ErrorText(const std::exception& e) {
    if (auto* vbe = dynamic_cast<const vb::VbError*>(&e))
        return QStringLiteral("Run-time error '%1':\n\n%2").arg(vbe->Number()).arg(ToQt(vbe->Description()));
    return QString::fromUtf8(e.what());
}

bool AnyShown() {
    for (rt::Form* f : rt::Forms())
        if (f->IsShown()) return true;
    return false;
}

} // namespace

void ReportUnhandledError(FrontEnd& frontEnd, rt::Form& mainForm, const char* programName, const std::exception& e) {
    static bool reporting = false;
    if (reporting) {
        diag::Log(std::string("Unhandled error while the last one is reported: ") + e.what());
        return;
    }
    reporting = true;
    struct Done {
        ~Done() { reporting = false; }
    } done;
    // No beam stands while the user reads: the keyboard and pointer are free for the box.
    win::CurrentInputLock().Unlock();
    rt::RunStopHooks();
    frontEnd.pump().Stop();
    frontEnd.dialogs().ErrorBox(QString::fromUtf8(programName), ErrorText(e), mainForm, [] { return rt::EndRequested(); });
    rt::End();
}

bool ProgramEndDue(const rt::Form& mainForm, const ProgramHooks& hooks) {
    return hooks.endsWithMainForm ? !mainForm.IsShown() : !AnyShown();
}

std::vector<rt::Form*> FormsUnloadedAtEnd(rt::Form& mainForm, const ProgramHooks& hooks) {
    if (hooks.endsWithMainForm) return mainForm.IsLoaded() ? std::vector<rt::Form*>{&mainForm} : std::vector<rt::Form*>{};
    const std::vector<rt::Form*>& loaded = rt::Forms();
    return std::vector<rt::Form*>(loaded.rbegin(), loaded.rend());
}

std::string UsageText(const char* programName, const ProgramHooks& hooks) {
    return std::string("usage: ") + programName + " [options]\n" + hooks.usage +
           "  --smoke-test        start, close every question as it comes, end with 0 once the\n"
           "                      main window is shown\n"
           "  --screenshot PATH   write the main window as a PNG file once shown, then end\n"
           "  -h, --help          this text\n";
}

int RunProgram(int argc, char** argv, const char* programName, rt::Form& mainForm, const ProgramHooks& hooks) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(UsageText(programName, hooks).c_str(), stdout);
            return 0;
        }
    }
    bool smoke = false;
    std::string screenshot; // --screenshot PATH: write the shown main window as PNG, then end
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke-test") == 0) {
            smoke = true;
            continue;
        }
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            continue;
        }
        args.push_back(vb::Utf8ToCp1252(argv[i]));
    }
    // Before Qt: without a display it would abort with a message of its own.
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "%s needs a graphical display (X11 or Wayland); none found.\n", programName);
        return 2;
    }
    rt::SetCommandArgs(args);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(programName));
    QApplication::setQuitOnLastWindowClosed(false); // the forms decide
    FrontEnd frontEnd;
    Binder& binder = frontEnd.binder();

    // An error no handler trapped ends the program after telling the user, as the language
    // does; the outputs are dark before the box comes up.
    binder.SetErrorHandler([&frontEnd, &mainForm, programName](const std::exception& e) {
        ReportUnhandledError(frontEnd, mainForm, programName, e);
    });
    // Closing the last visible window ends the program; forms still loaded unload first. While
    // the main window loads, its start-up may hide every window for a moment (a splash that
    // makes way for a question): that ends nothing.
    bool showReturned = false;
    std::optional<int> exitCode; // the smoke test or the screenshot asked to end
    binder.SetFormsChangedHandler([&binder, &app, &showReturned, &mainForm, &hooks] {
        if (!showReturned || !ProgramEndDue(mainForm, hooks)) return;
        for (rt::Form* f : FormsUnloadedAtEnd(mainForm, hooks)) binder.Input([f] { f->Unload(); });
        if (ProgramEndDue(mainForm, hooks)) app.quit();
    });

    if (smoke) {
        // Armed before the main window loads: its load may wait in a modal window or a
        // message box, which the smoke test closes as a user would.
        auto* turns = new QTimer(&app);
        // The count lives in the lambda: this block's locals are gone when the timer fires.
        QObject::connect(turns, &QTimer::timeout, &app, [&, turns, count = 0]() mutable {
            if (QWidget* box = QApplication::activeModalWidget(); box && qobject_cast<QMessageBox*>(box)) {
                box->close();
                return;
            }
            for (rt::Form* f : rt::Forms()) {
                if (f->IsModal() && f->IsShown()) {
                    std::printf("%s: closing modal window %s\n", programName, f->Name().c_str());
                    binder.Input([f] { rt::input::CloseForm(*f); });
                    return;
                }
            }
            if (!showReturned || ++count < 5) return;
            turns->stop();
            FormWindow* w = binder.WindowOf(mainForm);
            const bool shown = mainForm.IsShown() && w && w->isVisible();
            std::printf("%s: main window %s\n", programName, shown ? "shown" : "NOT shown");
            exitCode = shown ? 0 : 1;
            app.exit(*exitCode);
        });
        turns->start(20);
    }

    if (!screenshot.empty()) {
        // A few turns of the loop after the main window appeared, so every widget is laid out.
        auto* turns = new QTimer(&app);
        // The count lives in the lambda: this block's locals are gone when the timer fires.
        QObject::connect(turns, &QTimer::timeout, &app, [&, turns, count = 0]() mutable {
            if (!showReturned || ++count < 5) return;
            turns->stop();
            FormWindow* w = binder.WindowOf(mainForm);
            const bool saved = mainForm.IsShown() && w && w->isVisible() && SaveScreenshot(w, screenshot);
            std::printf("%s: screenshot %s\n", programName, saved ? screenshot.c_str() : "NOT written");
            exitCode = saved ? 0 : 1;
            app.exit(*exitCode);
        });
        turns->start(50);
    }
    // Application.Terminate: the loop ends once the handler that asked has returned. An exit
    // asked for while only a nested loop ran (a start-up that waits pumps events) is repeated
    // here until the main loop has taken it; quitting closes every nested loop, so it waits
    // while a modal window or message box is open.
    auto* terminate = new QTimer(&app);
    QObject::connect(terminate, &QTimer::timeout, &app, [&] {
        if (exitCode)
            app.exit(*exitCode);
        else if (TerminationDue())
            app.quit();
    });
    terminate->start(20);

    // A logout or kill ends the program in order, wherever the window thread waits.
    rt::InstallEndRequest(hooks.endFromOutside ? hooks.endFromOutside : [&mainForm, &hooks] {
        for (rt::Form* f : FormsUnloadedAtEnd(mainForm, hooks)) f->UnloadForSessionEnd();
        rt::App.Terminate();
    });
    struct EndRequestRemoved {
        ~EndRequestRemoved() { rt::RemoveEndRequest(); }
    } endRequestRemoved;

    binder.Input([&] { mainForm.Show(); });
    showReturned = true;

    if (!smoke && !AnyShown()) return 0; // Form_Load ended the program already
    return app.exec();
}

} // namespace qtfe
