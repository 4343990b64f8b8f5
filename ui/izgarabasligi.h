// Grid header with a filter button at the right of every section. A press on the button
// asks for the filter menu instead of sorting; an active filter draws its button filled. The
// sort arrow sits under the button, and the caption, wrapped at spaces, centred in what is left
// beside them, so the button never covers it.
#pragma once

#include <QHeaderView>
#include <QTextOption>

#include <functional>
#include <utility>

namespace rvz {

class TIzgaraBasligi : public QHeaderView {
    Q_OBJECT
public:
    explicit TIzgaraBasligi(QWidget* ebeveyn = nullptr);

    void SuzgecDugmeleriAcik(bool acik);
    bool SuzgecDugmeleriAcik() const { return dugmeler_; }
    // Tells whether a section's filter is active (drawn filled).
    void SuzgecDurumuSorgusu(std::function<bool(int)> sorgu) { etkin_ = std::move(sorgu); }
    // The button's place inside a section's rectangle.
    static QRect DugmeAlani(const QRect& bolum);
    // Where a section's caption is drawn.
    QRect YaziAlani(const QRect& bolum) const;
    // The narrowest section that shows the caption whole, wrapped at spaces onto as many lines
    // as the header's height holds, beside the button; `kelimeBolunur`: a word may break too
    // (a field name shown for want of a caption is one long word).
    int EnDarGenislik(int bolum, bool kelimeBolunur = false) const;
    // How many caption lines the header's height holds.
    int SatirSiniri() const;
    // How a caption wraps: at spaces; with `kelimeBolunur` inside a word where the word alone
    // is wider than the line (how the header paints).
    static QTextOption YaziSecenegi(bool kelimeBolunur);
    // The lines a caption takes at `genislik` and the widest of them.
    static std::pair<int, int> YaziyiDiz(const QString& yazi, const QFont& yazitipi, int genislik,
                                         bool kelimeBolunur);

signals:
    void SuzgecIstendi(int sutun, const QPoint& ekranKonumu);

protected:
    void paintSection(QPainter* ressam, const QRect& alan, int bolum) const override;
    // Sized to the content: the narrowest section with the caption whole beside the button.
    QSize sectionSizeFromContents(int bolum) const override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    // The strip at the right of a section that holds the button and the sort arrow.
    int SeritGenisligi() const;

    bool dugmeler_ = true;
    bool dugmeBasili_ = false;
    std::function<bool(int)> etkin_;
};

} // namespace rvz
