// The gallery: every kind of control gets its widget, renders, stays inside its form and fits
// its text; a screenshot is written; windows open on the screen.
#include "FrontEndTest.h"
#include "GalleryForm.h"

#include "platform/gfx/Font.h"
#include "platform/testing/TempFolder.h"
#include "platform/vb/Paths.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QScreen>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

#include <filesystem>
#include <fstream>

namespace qtfetest {
namespace {

namespace fs = std::filesystem;

using Gallery = FrontEndTest;

// A folder with two subfolders and two files for the folder and file lists.
struct SampleFolder {
    SampleFolder() {
        fs::create_directories(root / "alpha");
        fs::create_directories(root / "beta");
        std::ofstream(root / "show.ild") << "x";
        std::ofstream(root / "notes.txt") << "x";
    }
    std::string VbPath() const { return vb::VbPath(root.string()); }
    testing_support::TempFolder temp{"frontend_qt_gallery"};
    fs::path root = temp.Dir();
};

std::vector<rt::Control*> ControlsOf(rt::Form& f) {
    std::vector<rt::Control*> out;
    for (rt::Component* c : f.Components())
        if (auto* control = dynamic_cast<rt::Control*>(c)) out.push_back(control);
    return out;
}

// Pixels of `r` that differ from the form's background.
int Drawn(const QImage& image, const QRect& r, QRgb background) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) ++n;
    return n;
}

TEST_F(Gallery, EveryKindRendersAndTheScreenshotShowsThem) {
    SampleFolder folder;
    auto& f = Make<GalleryForm>();
    f.folder = folder.VbPath();
    qtfe::FormWindow& w = ShowForm(f);

    const char* dir = std::getenv("SUITE_BINARY_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/screenshots/gallery.png";
    ASSERT_TRUE(qtfe::SaveScreenshot(&w, path));
    QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), w.size());

    const QRgb background = 0xF0F0F0; // the button face the form is cleared to
    ASSERT_EQ(shot.pixel(w.client()->mapTo(&w, QPoint(636, 2))) & 0xFFFFFF, background);
    for (rt::Control* c : ControlsOf(f)) {
        QWidget* widget = WidgetOf(*c);
        ASSERT_TRUE(widget != nullptr) << c->Name();
        EXPECT_TRUE(widget->isVisible()) << c->Name();
        const QRect r(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        // Something is drawn there (an eighth of the area at least, or a line's length).
        EXPECT_GE(Drawn(shot, r, background), std::min(r.width() * r.height() / 8, r.width())) << c->Name() << " looks blank";
    }
    // The runtime's surfaces are what the screen shows.
    const QPoint red = WidgetOf(f.pic)->mapTo(&w, QPoint(2 + 30, 2 + 30));
    EXPECT_EQ(shot.pixel(red) & 0xFFFFFF, 0xFF0000u);
    const QPoint blue = w.client()->mapTo(&w, QPoint(300, 462));
    EXPECT_EQ(shot.pixel(blue) & 0xFFFFFF, 0x0000FFu);
    // A reversed scroll bar: Min at the top, the value in the middle.
    auto* vsb = qobject_cast<QScrollBar*>(WidgetOf(f.vsb));
    ASSERT_TRUE(vsb != nullptr);
    EXPECT_EQ(vsb->value(), 50);
    EXPECT_EQ(vsb->orientation(), Qt::Vertical);
    // The menu bar sits above the client area, which has the model's size.
    ASSERT_TRUE(w.menuBar() != nullptr);
    EXPECT_EQ(w.client()->y(), w.menuBar()->height());
    EXPECT_EQ(w.client()->size(), QSize(f.ClientWidthPx(), f.ClientHeightPx()));
}

TEST_F(Gallery, ControlsStayInsideTheFormAndTextFits) {
    auto& f = Make<GalleryForm>();
    qtfe::FormWindow& w = ShowForm(f);
    const QRect client(QPoint(0, 0), w.client()->size());
    for (rt::Control* c : ControlsOf(f)) {
        QWidget* widget = WidgetOf(*c);
        ASSERT_TRUE(widget != nullptr) << c->Name();
        const QRect r(widget->mapTo(w.client(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(client.contains(r)) << c->Name();
    }
    // Captions at the default font fit their controls (with room for a check mark or border).
    struct Case {
        rt::Control& control;
        std::string text;
        int reserve;
    };
    const Case cases[] = {
        {f.lbl, f.lbl.Caption(), 0},  {f.cmd, f.cmd.Caption(), 8},   {f.chk, f.chk.Caption(), 24},
        {f.opt, f.opt.Caption(), 24}, {f.chkPush, f.chkPush.Caption(), 8}, {f.fra, f.fra.Caption(), 16},
        {f.txt, f.txt.Text(), 8},
    };
    for (const Case& c : cases) {
        QWidget* widget = WidgetOf(c.control);
        const QFontMetrics fm(widget->font());
        const QString text = QString::fromStdString(c.text).remove(QLatin1Char('&'));
        EXPECT_LE(fm.horizontalAdvance(text) + c.reserve, widget->width()) << c.control.Name();
        EXPECT_LE(fm.height(), widget->height()) << c.control.Name();
    }
}

// Buttons at sizes and fonts of the program's windows, in the default dark skin.
class DesignForm : public rt::Form {
public:
    DesignForm() : Form("frmDesign") {}
    rt::CommandButton cmdFps{*this, "cmdFps"};
    rt::CheckBox cmdPlay{*this, "cmdPlay"};
    rt::OptionButton optChoice{*this, "optChoice"};

protected:
    void Design() override {
        Move(0, 0, 6000, 3000);
        cmdFps.Move(60, 60, 1560, 330);
        cmdFps.SetCaption("Frames per second");
        cmdPlay.SetStyle(rt::vbButtonGraphical);
        cmdPlay.Move(60, 480, 1620, 495);
        cmdPlay.SetCaption("Laser running \x96 stop");
        optChoice.SetStyle(rt::vbButtonGraphical);
        optChoice.Move(1800, 60, 1095, 1215);
        optChoice.SetFontBold(true);
        optChoice.SetFontSize(9.75);
        optChoice.SetCaption("Timeline Show");
        for (rt::Styled* b : std::initializer_list<rt::Styled*>{&cmdFps, &cmdPlay, &optChoice}) {
            b->SetBackColor(rt::RGB(50, 50, 50));
            b->SetForeColor(rt::RGB(200, 200, 200));
        }
    }
};

// The brightest grey of the widget's middle (where its caption is drawn).
int BrightestText(QWidget* w) {
    const QImage img = w->grab().toImage();
    int best = 0;
    for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y)
        for (int x = 4; x < img.width() - 4; ++x) best = std::max(best, qGray(img.pixel(x, y)));
    return best;
}

TEST_F(Gallery, DesignCaptionsFitAndDarkButtonsReadAsEnabled) {
    auto& f = Make<DesignForm>();
    ShowForm(f);
    const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // Widgets measure text as the runtime does (the windows' own code measures with TextWidth).
    for (rt::Styled* s : std::initializer_list<rt::Styled*>{&f.cmdFps, &f.optChoice}) {
        const QFontMetrics fm(WidgetOf(dynamic_cast<rt::Control&>(*s))->font());
        EXPECT_NEAR(fm.horizontalAdvance(lower), gfx::Font::Get(s->Font()).TextWidth("abcdefghijklmnopqrstuvwxyz"), 3);
    }
    // One-line captions fit inside the button's border; the chooser's caption wraps onto lines
    // that fit its width and height.
    for (rt::Control* c : std::initializer_list<rt::Control*>{&f.cmdFps, &f.cmdPlay}) {
        QAbstractButton* b = static_cast<QAbstractButton*>(WidgetOf(*c));
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8, b->width()) << c->Name();
    }
    QWidget* choice = WidgetOf(f.optChoice);
    const QRect wrapped = QFontMetrics(choice->font())
                              .boundingRect(choice->rect().adjusted(3, 3, -3, -3), Qt::TextWordWrap | Qt::AlignCenter,
                                            QStringLiteral("Timeline Show"));
    EXPECT_LE(wrapped.width(), choice->width() - 6);
    EXPECT_LE(wrapped.height(), choice->height() - 6);
    // Light grey on dark grey: an enabled caption is drawn near white, a disabled one dimmed.
    QWidget* fps = WidgetOf(f.cmdFps);
    EXPECT_GE(BrightestText(fps), 225);
    f.cmdFps.SetEnabled(false);
    EXPECT_LE(BrightestText(fps), 160);
}

// A skinned window with a slider the program switches off, as the effects window does with
// a start slider its row does not use.
class BarForm : public rt::Form {
public:
    BarForm() : Form("frmBar") {}
    rt::HScrollBar bar{*this, "bar"};

protected:
    void Design() override {
        Move(0, 0, 4000, 1500);
        SetBackColor(rt::RGB(70, 70, 70));
        bar.Move(60, 60, 2400, 255);
        bar.SetMax(100);
        bar.SetValue(40);
    }
};

// How far the bar's pixels stand out from the window around it, on average.
double Contrast(QWidget* w, QColor around) {
    const QImage img = w->grab().toImage();
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += std::abs(qGray(img.pixel(x, y)) - qGray(around.rgb()));
    return sum / (img.width() * img.height());
}

TEST_F(Gallery, ADisabledSliderFadesIntoItsWindow) {
    auto& f = Make<BarForm>();
    ShowForm(f);
    QWidget* bar = WidgetOf(f.bar);
    const QColor around(70, 70, 70);
    const double an = Contrast(bar, around);
    f.bar.SetEnabled(false);
    const double aus = Contrast(bar, around);
    EXPECT_LT(aus, an / 2) << "enabled " << an << ", disabled " << aus;
    // Switched on again it looks as before.
    f.bar.SetEnabled(true);
    EXPECT_NEAR(Contrast(bar, around), an, 1);
}

// A folder list a few rows high, opened on a deep folder: the open folder and its subfolders
// are what it shows, after the start as after each folder opened by a double click.
class FolderTreeForm : public rt::Form {
public:
    FolderTreeForm() : Form("frmFolderTree") {}
    rt::DirListBox dir{*this, "dir"};

protected:
    void Design() override {
        Move(0, 0, 4000, 3000);
        dir.Move(60, 60, 2400, 1200);  // room for about five rows
    }
};

TEST_F(Gallery, AnOpenedFolderShowsItsSubfoldersInTheFolderList) {
    testing_support::TempFolder temp{"frontend_qt_folder_tree"};
    const fs::path tief = temp.Dir() / "a" / "b" / "c";
    for (const char* k : {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"}) fs::create_directories(tief / k);
    for (const char* e : {"e1", "e2"}) fs::create_directories(tief / "k1" / e);
    auto& f = Make<FolderTreeForm>();
    f.dir.SetPath(vb::VbPath(tief.string()));
    ShowForm(f);
    auto* list = qobject_cast<QListWidget*>(WidgetOf(f.dir));
    ASSERT_TRUE(list != nullptr);
    const auto zeigt = [list](const QString& name) {
        const QList<QListWidgetItem*> treffer = list->findItems(name, Qt::MatchEndsWith);
        if (treffer.size() != 1) return false;
        return list->viewport()->rect().contains(list->visualItemRect(treffer.front()));
    };
    // More subfolders than rows: the folder on top, the first ones below it.
    EXPECT_TRUE(zeigt(QStringLiteral(" c"))) << "the open folder";
    EXPECT_TRUE(zeigt(QStringLiteral("k1")));
    EXPECT_TRUE(zeigt(QStringLiteral("k2")));
    // Opened by a double click on its row: the rows shift once, to show its two subfolders.
    const QList<QListWidgetItem*> k1 = list->findItems(QStringLiteral("k1"), Qt::MatchEndsWith);
    ASSERT_EQ(k1.size(), 1);
    const QPoint mitte = list->visualItemRect(k1.front()).center();
    Mouse(list->viewport(), QEvent::MouseButtonPress, mitte);
    Mouse(list->viewport(), QEvent::MouseButtonRelease, mitte);
    Mouse(list->viewport(), QEvent::MouseButtonDblClick, mitte);
    Mouse(list->viewport(), QEvent::MouseButtonRelease, mitte);
    binder().Flush();
    ASSERT_EQ(vb::NativePath(f.dir.Path()), (tief / "k1").string());
    for (const char* name : {" k1", "e1", "e2"}) EXPECT_TRUE(zeigt(QString::fromLatin1(name))) << name;
    // Up again to a folder near the root: it shows with its subfolders as well.
    const QList<QListWidgetItem*> a = list->findItems(QStringLiteral(" a"), Qt::MatchEndsWith);
    ASSERT_EQ(a.size(), 1);
    ASSERT_TRUE(rt::input::OpenFolder(f.dir, list->row(a.front()) - (list->count() - f.dir.ListCount())));
    binder().Flush();
    ASSERT_EQ(vb::NativePath(f.dir.Path()), (temp.Dir() / "a").string());
    for (const char* name : {" a", " b"}) EXPECT_TRUE(zeigt(QString::fromLatin1(name))) << name;
}

// A graphical option button with a picture and a short caption: a tall one stands the picture
// above the caption, one too low for both puts it beside; either way the picture is drawn whole
// (a tool button naming its setting keeps its picture).
class PictureButtonForm : public rt::Form {
public:
    PictureButtonForm() : Form("frmPictureButtons") {}
    rt::OptionButton optFlat{*this, "optFlat"};
    rt::OptionButton optTall{*this, "optTall"};

protected:
    void Design() override {
        Move(0, 0, 6000, 3000);
        optFlat.Move(60, 60, 1020, 330);  // the editor's tool buttons
        optTall.Move(60, 600, 1020, 900);
        for (rt::OptionButton* o : {&optFlat, &optTall}) {
            o->SetStyle(rt::vbButtonGraphical);
            o->SetPicture(gfx::Image(16, 16, 0x00FF00));
            o->SetCaption("6");
        }
    }
};

TEST_F(Gallery, APictureButtonKeepsItsPictureWholeBesideOrAboveItsCaption) {
    auto& f = Make<PictureButtonForm>();
    ShowForm(f);
    for (rt::OptionButton* o : {&f.optFlat, &f.optTall}) {
        SCOPED_TRACE(o->Name());
        const QImage img = WidgetOf(*o)->grab().toImage();
        int gruen = 0, dunkel = 0;
        QRect bild;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y) & 0xFFFFFF;
                if (c == 0x00FF00) {
                    ++gruen;
                    bild = bild.united(QRect(x, y, 1, 1));
                } else if (qGray(c) < 96) {
                    ++dunkel;
                }
            }
        EXPECT_EQ(gruen, 16 * 16) << "the picture unscaled";
        EXPECT_EQ(bild.size(), QSize(16, 16));
        EXPECT_GT(dunkel, 0) << "the caption";
    }
    // Without a caption the picture stands in the middle, whole.
    f.optFlat.SetCaption("");
    binder().Flush();
    const QImage img = WidgetOf(f.optFlat)->grab().toImage();
    int gruen = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) gruen += (img.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
    EXPECT_EQ(gruen, 16 * 16);
}

// A check box or option button three lines high whose caption is too long for one line wraps
// it: text reaches the top third of the caption; a one-line control keeps one line.
class WrapForm : public rt::Form {
public:
    WrapForm() : Form("frmWrap") {}
    rt::CheckBox chkTall{*this, "chkTall"};
    rt::OptionButton optTall{*this, "optTall"};
    rt::CheckBox chkFlat{*this, "chkFlat"};

protected:
    void Design() override {
        Move(0, 0, 6000, 3000);
        const char* caption = "Delete the file after reading it, else it is renamed";
        chkTall.Move(60, 60, 2400, 720);
        chkTall.SetCaption(caption);
        optTall.Move(60, 900, 2400, 720);
        optTall.SetCaption(caption);
        chkFlat.Move(60, 1740, 2400, 240);
        chkFlat.SetCaption(caption);
    }
};

TEST_F(Gallery, LongCaptionsOfTallCheckBoxesAndOptionsWrap) {
    auto& f = Make<WrapForm>();
    ShowForm(f);
    // Dark caption pixels in a band of rows, right of the box.
    auto textRows = [](QWidget* w, int top, int bottom) {
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 24; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 96;
        return n;
    };
    for (rt::Control* c : std::initializer_list<rt::Control*>{&f.chkTall, &f.optTall}) {
        QWidget* w = WidgetOf(*c);
        EXPECT_GT(textRows(w, 0, w->height() / 3), 0) << c->Name() << ": no wrapped first line";
        EXPECT_GT(textRows(w, w->height() * 2 / 3, w->height()), 0) << c->Name() << ": no last line";
    }
    QWidget* flat = WidgetOf(f.chkFlat);
    EXPECT_GT(textRows(flat, 0, flat->height()), 0);
}

TEST_F(Gallery, AWindowNeverOpensOffScreen) {
    struct Case {
        double left, top;
        bool moves;
    };
    const Case cases[] = {{-30000, -30000, true}, {400000, 300000, true}, {750, 600, false}};
    for (const Case& c : cases) {
        auto& f = Make<GalleryForm>();
        rt::Load(f);
        f.Move(c.left, c.top);
        qtfe::FormWindow& w = ShowForm(f);
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(avail.contains(w.pos())) << c.left;
        EXPECT_TRUE(avail.contains(QPoint(w.x() + w.width() - 1, w.y()))) << c.left;
        // The model hears where the window went.
        EXPECT_EQ(f.Left(), c.moves ? w.x() * 15.0 : c.left) << c.left;
        EXPECT_EQ(f.Top(), c.moves ? w.y() * 15.0 : c.top) << c.left;
        f.Unload();
    }
}

} // namespace
} // namespace qtfetest

namespace qtfetest {
namespace {

TEST_F(Gallery, PageKindsRenderAndTakeTheUsersChoice) {
    auto& f = Make<PageGalleryForm>();
    qtfe::FormWindow& w = ShowForm(f);
    // The image canvas: a white ground, a filled ellipse, a dotted line and text on a box.
    f.canvas.Brush.Color = rt::vbWhite;
    f.canvas.FillRect(0, 0, f.canvas.Width(), f.canvas.Height());
    f.canvas.Pen = {rt::vbRed, 1, rt::ImageCanvas::PenStyle::Solid};
    f.canvas.Brush.Color = rt::vbBlue;
    f.canvas.Ellipse(10, 10, 70, 60);
    f.canvas.Pen = {rt::vbBlack, 1, rt::ImageCanvas::PenStyle::Dot};
    f.canvas.MoveTo(0, 100);
    f.canvas.LineTo(150, 100);
    f.canvas.Brush.Color = rt::vbYellow;
    f.canvas.Font.Color = rt::vbBlack;
    f.canvas.TextOut(80, 20, "In: 50%");
    binder().Flush();
    const char* dir = std::getenv("SUITE_BINARY_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/screenshots/page-gallery.png";
    ASSERT_TRUE(qtfe::SaveScreenshot(&w, path));
    QImage shot(QString::fromStdString(path));
    ASSERT_EQ(shot.size(), w.size());
    const QRgb background = 0xF0F0F0;
    for (rt::Control* c : std::vector<rt::Control*>{&f.trk, &f.trkV, &f.pages, &f.clb, &f.img, &f.cmdMenu}) {
        QWidget* widget = WidgetOf(*c);
        ASSERT_TRUE(widget != nullptr) << c->Name();
        EXPECT_TRUE(widget->isVisible()) << c->Name();
        const QRect r(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        EXPECT_GE(Drawn(shot, r, background), r.width()) << c->Name() << " looks blank";
    }
    // Only the active page shows; a hidden tab has no tab.
    EXPECT_TRUE(WidgetOf(f.tabList)->isVisible());
    EXPECT_FALSE(WidgetOf(f.tabPanel)->isVisible());
    auto* tabs = WidgetOf(f.pages)->findChild<QTabBar*>();
    ASSERT_TRUE(tabs != nullptr);
    EXPECT_EQ(tabs->count(), 2);
    // Rows show their check marks, enabled state and the list's colour.
    auto* list = qobject_cast<QListWidget*>(WidgetOf(f.clb));
    ASSERT_TRUE(list != nullptr);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(list->palette().color(QPalette::Base).rgb() & 0xFFFFFF, 0xFFFFC0u);
    // A row that cannot be checked looks it: its text's darkest pixel is far lighter than an
    // enabled row's (the text starts after the check box).
    auto darkest = [&](int row) {
        QRect r = list->visualItemRect(list->item(row));
        r.setLeft(r.left() + 24);
        r.translate(list->viewport()->mapTo(&w, QPoint(0, 0)));
        int least = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) least = std::min(least, qGray(shot.pixel(x, y)));
        return least;
    };
    EXPECT_GE(darkest(0) - darkest(1), 60) << "disabled " << darkest(0) << ", enabled " << darkest(1);
    // A vertical bar has Min at the top.
    auto* v = qobject_cast<QSlider*>(WidgetOf(f.trkV));
    ASSERT_TRUE(v != nullptr);
    EXPECT_EQ(v->orientation(), Qt::Vertical);
    EXPECT_TRUE(v->invertedAppearance());
    EXPECT_EQ(v->value(), 25);

    // The user's tab choice reaches the runtime, and the panel fills its page.
    int changes = 0;
    f.pages.OnChange = [&] { ++changes; };
    emit tabs->tabBarClicked(1);
    binder().Flush();
    EXPECT_EQ(f.pages.ActivePage(), &f.tabPanel);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(WidgetOf(f.pnl)->isVisible());
    EXPECT_EQ(WidgetOf(f.pnl)->size(), WidgetOf(f.tabPanel)->size());
    // Code moving a track bar moves the slider.
    f.trk.SetPosition(8);
    EXPECT_EQ(qobject_cast<QSlider*>(WidgetOf(f.trk))->value(), 8);
    // Space on the list toggles its selected row, the key reaching the model through the view.
    f.pages.SetActivePage(f.tabList);
    binder().Flush();
    ASSERT_TRUE(rt::input::Focus(f.clb));
    f.clb.SetItemIndex(1);
    binder().Flush();
    QTest::keyClick(list, Qt::Key_Space);
    binder().Flush();
    EXPECT_FALSE(f.clb.Checked(1));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

    // The canvas's pixels reach the screen: the ellipse's centre in the brush colour, its box's
    // corner in the ground colour, the text box in yellow.
    const QPoint origin = WidgetOf(f.img)->mapTo(&w, QPoint(0, 0));
    EXPECT_EQ(shot.pixel(origin + QPoint(40, 35)) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot.pixel(origin + QPoint(10, 10)) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(origin + QPoint(80, 20)) & 0xFFFFFF, 0xFFFF00u);

    // A pop-up menu given to a button at run time opens on a right click; cleared, it does not.
    QStringList shown;
    int chosen = 0;
    f.mnuSave.Click = [&] { ++chosen; };
    frontEnd->dialogs().SetShowHook([&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_TRUE(menu != nullptr);
        for (QAction* a : menu->actions()) shown << a->text();
        menu->setActiveAction(menu->actions().at(1));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    f.cmdMenu.SetPopupMenu(&f.mnuPop);
    QTest::mouseClick(WidgetOf(f.cmdMenu), Qt::RightButton);
    EXPECT_EQ(shown, (QStringList{"reload show", "save showfile"}));
    EXPECT_EQ(chosen, 1);
    f.cmdMenu.SetPopupMenu(nullptr);
    QTest::mouseClick(WidgetOf(f.cmdMenu), Qt::RightButton);
    EXPECT_EQ(chosen, 1);
}

} // namespace
} // namespace qtfetest
