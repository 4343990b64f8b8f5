/*
 * Keeps a result set column by column and serves it by row and column, through a cursor or as
 * display text. A fill rebuilds the columns empty and then appends cell by cell; a column's null
 * marks and its value store grow in step, so one row index fits both. Reads check the row in
 * KolonAl and then index the stores directly. Edit and AlanYaz only queue values, which reach the
 * cells in Post. Replacing rows or columns is bracketed by a before and an after notice to the
 * listeners, held back while controls are disabled.
 */
#include "veriseti.h"

#include "sayi_okuma.h"
#include "sayibicimi.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace rvz {

namespace {

// This and OndalikTuru pick the column store: `tam`, `ondalik`, or the text buffer when both are
// false. Writers and readers must agree on the choice, or they would index a vector that was never
// filled.
bool TamsayiTuru(SutunTuru t) {
    return HucreBicimiVer(t) == HucreBicimi::Tamsayi;
}
bool OndalikTuru(SutunTuru t) {
    return HucreBicimiVer(t) == HucreBicimi::Ondalik;
}

// A reader's cell in the dataset's own form.
Hucre OkuyucuHucresi(const TDBXReader& r, int i) {
    // Null is tested before the typed getters, so it stays distinct from 0 and from an empty text.
    if (r.IsNull(i))
        return std::monostate{};
    switch (r.ColumnType(i)) {
    case SutunTuru::Integer:
    case SutunTuru::Int64:
        return r.GetInt64(i);
    case SutunTuru::Boolean:
        return std::int64_t{r.GetBoolean(i) ? 1 : 0};
    case SutunTuru::Double:
    case SutunTuru::Currency:
    case SutunTuru::Bcd:
    case SutunTuru::Date:
    case SutunTuru::DateTime:
        return r.GetDouble(i);
    case SutunTuru::WideText:
    case SutunTuru::AnsiText:
        return r.GetWideString(i);
    case SutunTuru::Bytes:
        return r.GetBytes(i);
    }
    return std::monostate{};
}

} // namespace

// Discards cells, cursor and any unposted edit, and leaves the dataset open with no rows. Sends no
// notice and drops the display patterns; callers do the notifying, and Bosalt puts the patterns
// back.
void TVeriSeti::YeniSutunlar(const std::vector<Sutun>& sutunlar) {
    sutunlar_.clear();
    sutunlar_.reserve(sutunlar.size());
    for (const auto& s : sutunlar) {
        Kolon k;
        k.ad = s.ad;
        k.tur = s.tur;
        sutunlar_.push_back(std::move(k));
    }
    satirSayisi_ = 0;
    imlec_ = -1;
    duzenlenen_ = -1;
    duzenleme_.clear();
    acik_ = true;
}

// Appends one cell, adding exactly one entry to `bos` and one to the store of the column's kind,
// even for a null.
void TVeriSeti::KolonaEkle(Kolon& k, const Hucre& h) {
    const bool bos = std::holds_alternative<std::monostate>(h);
    k.bos.push_back(bos);
    if (TamsayiTuru(k.tur)) {
        // An integer is taken as it is and a double goes through Tamsayiya64Cevir; 0 is stored
        // when that yields no value.
        k.tam.push_back(
            bos ? 0
            : std::holds_alternative<std::int64_t>(h)
                ? std::get<std::int64_t>(h)
                : app::Tamsayiya64Cevir(std::holds_alternative<double>(h) ? std::get<double>(h) : 0)
                      .value_or(0));
    } else if (OndalikTuru(k.tur)) {
        k.ondalik.push_back(std::holds_alternative<double>(h) ? std::get<double>(h)
                            : std::holds_alternative<std::int64_t>(h)
                                ? static_cast<double>(std::get<std::int64_t>(h))
                                : 0.0);
    } else {
        // Only the end offset is kept per row. The cells "ab", null, "cde" give the buffer "abcde"
        // and the ends 2, 2, 5, so the null row has length 0.
        if (std::holds_alternative<std::string>(h))
            k.metin += std::get<std::string>(h);
        // Offsets are 32-bit, so the buffer may not grow past 4294967295 bytes; the check keeps
        // the cast below exact.
        if (k.metin.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Sütun metinleri 4 GB sınırını aşıyor: " + k.ad);
        k.sonlar.push_back(static_cast<std::uint32_t>(k.metin.size()));
    }
}

void TVeriSeti::KolonaNullEkle(Kolon& k) {
    KolonaEkle(k, std::monostate{});
}

void TVeriSeti::OkuyucudanDoldur(TDBXReader& okuyucu) {
    DegisecekBildir();
    std::vector<Sutun> sutunlar;
    for (int i = 0; i < okuyucu.ColumnCount(); ++i)
        sutunlar.push_back({okuyucu.ColumnName(i), okuyucu.ColumnType(i)});
    YeniSutunlar(sutunlar);
    while (okuyucu.Next()) {
        for (int i = 0; i < okuyucu.ColumnCount(); ++i)
            KolonaEkle(sutunlar_[Sira(i)], OkuyucuHucresi(okuyucu, i));
        // Counted only after every column has received its cell for the row.
        ++satirSayisi_;
    }
    imlec_ = satirSayisi_ > 0 ? 0 : -1;
    DegistiBildir();
}

void TVeriSeti::PaketAta(const OleVariant& paket) {
    if (!paket) {
        Kapat();
        return;
    }
    DegisecekBildir();
    YeniSutunlar(paket->sutunlar);
    for (auto& k : sutunlar_) {
        // The row count is known here, so the per-row stores are sized once. The text buffer is
        // not, as its length is unknown until the cells are read.
        k.bos.reserve(paket->satirlar.size());
        if (TamsayiTuru(k.tur))
            k.tam.reserve(paket->satirlar.size());
        else if (OndalikTuru(k.tur))
            k.ondalik.reserve(paket->satirlar.size());
        else
            k.sonlar.reserve(paket->satirlar.size());
    }
    for (const auto& satir : paket->satirlar) {
        // A row shorter than the column list is padded with nulls, and surplus cells are ignored:
        // with 3 columns, a row of 2 cells gets a null in the third.
        for (std::size_t i = 0; i < sutunlar_.size(); ++i)
            KolonaEkle(sutunlar_[i], i < satir.size() ? satir[i] : Hucre{});
        ++satirSayisi_;
    }
    imlec_ = satirSayisi_ > 0 ? 0 : -1;
    DegistiBildir();
}

void TVeriSeti::SutunlariKur(const std::vector<Sutun>& sutunlar) {
    DegisecekBildir();
    YeniSutunlar(sutunlar);
    DegistiBildir();
}

int TVeriSeti::SatirEkle() {
    if (!acik_)
        throw std::logic_error("Veri seti kapalı");
    DegisecekBildir();
    for (auto& k : sutunlar_)
        KolonaNullEkle(k);
    // The old count is the new row's index: with 3 rows the cursor becomes 3 and the count 4.
    imlec_ = satirSayisi_++;
    DegistiBildir();
    return imlec_;
}

void TVeriSeti::Bosalt() {
    if (!acik_)
        return;
    // Names, kinds and patterns are copied out first because YeniSutunlar clears the columns that
    // hold them.
    std::vector<Sutun> sutunlar;
    std::vector<QString> bicimler;
    for (const auto& k : sutunlar_) {
        sutunlar.push_back({k.ad, k.tur});
        bicimler.push_back(k.bicim);
    }
    DegisecekBildir();
    YeniSutunlar(sutunlar);
    for (std::size_t i = 0; i < sutunlar_.size(); ++i)
        sutunlar_[i].bicim = bicimler[i];
    DegistiBildir();
}

void TVeriSeti::Kapat() {
    DegisecekBildir();
    sutunlar_.clear();
    satirSayisi_ = 0;
    imlec_ = -1;
    duzenlenen_ = -1;
    duzenleme_.clear();
    acik_ = false;
    DegistiBildir();
}

int TVeriSeti::AlanNo(std::string_view ad) const {
    // Exact, case-sensitive comparison; with duplicate names the first column wins.
    for (std::size_t i = 0; i < sutunlar_.size(); ++i)
        if (sutunlar_[i].ad == ad)
            return static_cast<int>(i);
    return -1;
}

void TVeriSeti::GosterimBicimiAta(int sutun, const QString& bicim) {
    DegisecekBildir();
    sutunlar_.at(Sira(sutun)).bicim = bicim;
    DegistiBildir();
}

// The gate for cell reads. The row is tested here because callers then use unchecked indexing; a
// negative column turns into a huge index, which at() rejects.
const TVeriSeti::Kolon& TVeriSeti::KolonAl(int satir, int sutun) const {
    if (satir < 0 || satir >= satirSayisi_)
        throw std::out_of_range("Satır yok: " + std::to_string(satir));
    return sutunlar_.at(Sira(sutun));
}

std::string_view TVeriSeti::Metin(const Kolon& k, int satir) const {
    // An edited text hides the one in the buffer, which is never rewritten, since a new length
    // would shift the offsets of all later rows.
    if (const auto it = k.degisen.find(satir); it != k.degisen.end())
        return it->second;
    // A text starts where the previous row's ends. With ends 2, 2, 5, row 2 starts at 2 and is 3
    // bytes long.
    const std::uint32_t bas = satir == 0 ? 0 : k.sonlar[Sira(satir - 1)];
    return std::string_view(k.metin).substr(bas, k.sonlar[Sira(satir)] - bas);
}

std::string_view TVeriSeti::HamMetin(int satir, int sutun) const {
    const auto& k = KolonAl(satir, sutun);
    // A null and an empty text both give an empty view; BosMu tells them apart. The view points
    // into the column's own storage, so it must not outlive a change to the data.
    if (k.bos[Sira(satir)] || HucreBicimiVer(k.tur) != HucreBicimi::Metin)
        return {};
    return Metin(k, satir);
}

bool TVeriSeti::BosMu(int satir, int sutun) const {
    return KolonAl(satir, sutun).bos[Sira(satir)];
}

QVariant TVeriSeti::Deger(int satir, int sutun) const {
    const auto& k = KolonAl(satir, sutun);
    if (k.bos[Sira(satir)])
        return {};
    switch (k.tur) {
    case SutunTuru::Integer:
    case SutunTuru::Int64:
        return QVariant::fromValue(static_cast<qlonglong>(k.tam[Sira(satir)]));
    case SutunTuru::Boolean:
        return k.tam[Sira(satir)] != 0;
    case SutunTuru::Double:
    case SutunTuru::Currency:
    case SutunTuru::Bcd:
        return k.ondalik[Sira(satir)];
    case SutunTuru::Date:
        // Both date kinds are stored as doubles and decoded on each read; this one drops the time
        // part.
        return OleTarihiCoz(k.ondalik[Sira(satir)]).date();
    case SutunTuru::DateTime:
        return OleTarihiCoz(k.ondalik[Sira(satir)]);
    case SutunTuru::WideText:
    case SutunTuru::AnsiText: {
        const auto m = Metin(k, satir);
        return QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size()));
    }
    case SutunTuru::Bytes: {
        const auto m = Metin(k, satir);
        return QByteArray(m.data(), static_cast<qsizetype>(m.size()));
    }
    }
    return {};
}

double TVeriSeti::SayiDegeri(int satir, int sutun) const {
    const auto& k = KolonAl(satir, sutun);
    if (k.bos[Sira(satir)])
        return 0;
    if (TamsayiTuru(k.tur))
        return static_cast<double>(k.tam[Sira(satir)]);
    if (OndalikTuru(k.tur))
        return k.ondalik[Sira(satir)];
    return 0;
}

QString TVeriSeti::GosterimMetni(int satir, int sutun) const {
    const auto& k = KolonAl(satir, sutun);
    if (k.bos[Sira(satir)])
        return {};
    QLocale yerel;
    switch (k.tur) {
    case SutunTuru::Integer:
    case SutunTuru::Int64:
        return k.bicim.isEmpty() ? QString::number(k.tam[Sira(satir)])
                                 : BicimliSayi(static_cast<double>(k.tam[Sira(satir)]), k.bicim);
    case SutunTuru::Boolean:
        return k.tam[Sira(satir)] != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case SutunTuru::Double:
    case SutunTuru::Currency:
    case SutunTuru::Bcd:
        return BicimliSayi(k.ondalik[Sira(satir)], k.bicim);
    case SutunTuru::Date:
        return yerel.toString(OleTarihiCoz(k.ondalik[Sira(satir)]).date(), QLocale::ShortFormat);
    case SutunTuru::DateTime: {
        const auto an = OleTarihiCoz(k.ondalik[Sira(satir)]);
        // A time of exactly midnight is shown as a date alone.
        return an.time() == QTime(0, 0) ? yerel.toString(an.date(), QLocale::ShortFormat)
                                        : yerel.toString(an, QLocale::ShortFormat);
    }
    case SutunTuru::WideText:
    case SutunTuru::AnsiText:
        return Deger(satir, sutun).toString();
    case SutunTuru::Bytes:
        return QStringLiteral("(BLOB)");
    }
    return {};
}

void TVeriSeti::SetRecNo(int satir) {
    // A pending edit is posted before the cursor leaves, so moving never discards typed values.
    if (Duzenleniyor())
        Post();
    // With 5 rows, 9 becomes 4 and -3 becomes 0; without rows the result is -1. The position after
    // the last row is therefore reached through Next, not from here.
    imlec_ = std::clamp(satir, satirSayisi_ == 0 ? -1 : 0, satirSayisi_ == 0 ? -1 : satirSayisi_ - 1);
}

void TVeriSeti::Next() {
    if (Duzenleniyor())
        Post();
    // May step one past the last row, which is what Eof tests: with 3 rows the cursor goes from 2
    // to 3 and stays there.
    if (imlec_ < satirSayisi_)
        ++imlec_;
}

void TVeriSeti::Prior() {
    if (Duzenleniyor())
        Post();
    // Stops at row 0; from the position after the last row it returns to the last row.
    if (imlec_ > 0)
        --imlec_;
}

// Scans from row 0 wherever the cursor stands, comparing stored cells rather than queued edits. A
// match moves the cursor through SetRecNo, which posts a pending edit; without a match both cursor
// and edit stay as they were.
bool TVeriSeti::Locate(std::string_view alan, const QVariant& deger) {
    const int s = AlanNo(alan);
    if (s < 0)
        throw std::invalid_argument("Alan bulunamadı: " + std::string(alan));
    const auto& k = sutunlar_[Sira(s)];
    const bool sayisal = TamsayiTuru(k.tur) || OndalikTuru(k.tur);
    for (int i = 0; i < satirSayisi_; ++i) {
        if (k.bos[Sira(i)]) {
            // A null cell matches only an invalid or null search value.
            if (!deger.isValid() || deger.isNull()) {
                SetRecNo(i);
                return true;
            }
            continue;
        }
        // Numeric columns compare as doubles, so an integer cell 5 matches a search for 5.0.
        // Others match on the typed value or on its string form.
        const bool esit = sayisal ? deger.canConvert<double>() && SayiDegeri(i, s) == deger.toDouble()
                                  : Deger(i, s) == deger || Deger(i, s).toString() == deger.toString();
        if (esit) {
            SetRecNo(i);
            return true;
        }
    }
    return false;
}

QVariant TVeriSeti::FieldByName(std::string_view alan) const {
    const int s = AlanNo(alan);
    if (s < 0)
        throw std::invalid_argument("Alan bulunamadı: " + std::string(alan));
    // During an edit a queued value takes precedence over the stored cell and comes back as it was
    // written, not converted to the column's kind.
    if (Duzenleniyor())
        for (const auto& [sutun, deger] : duzenleme_)
            if (sutun == s)
                return deger;
    if (imlec_ < 0 || imlec_ >= satirSayisi_)
        return {};
    return Deger(imlec_, s);
}

QString TVeriSeti::AlanMetni(std::string_view alan) const {
    const int s = AlanNo(alan);
    if (s < 0)
        throw std::invalid_argument("Alan bulunamadı: " + std::string(alan));
    // Reads the stored cell, so a queued value shows up here only after Post.
    if (imlec_ < 0 || imlec_ >= satirSayisi_)
        return {};
    return GosterimMetni(imlec_, s);
}

void TVeriSeti::Edit() {
    if (imlec_ < 0 || imlec_ >= satirSayisi_)
        throw std::logic_error("Düzenlenecek kayıt yok");
    // The row is remembered apart from the cursor, and Post writes to it. Calling Edit again drops
    // the values queued so far.
    duzenlenen_ = imlec_;
    duzenleme_.clear();
}

void TVeriSeti::AlanYaz(std::string_view alan, const QVariant& deger) {
    if (!Duzenleniyor())
        throw std::logic_error("Veri seti düzenleme durumunda değil");
    const int s = AlanNo(alan);
    if (s < 0)
        throw std::invalid_argument("Alan bulunamadı: " + std::string(alan));
    // An unknown name has already thrown, so Post can index the columns with the queued number
    // unchecked.
    duzenleme_.emplace_back(s, deger);
}

// Overwrites one cell in place and sends no notice; Post does that.
void TVeriSeti::HucreYaz(Kolon& k, int satir, const QVariant& deger) {
    const bool bos = !deger.isValid() || deger.isNull();
    k.bos[Sira(satir)] = bos;
    if (TamsayiTuru(k.tur)) {
        k.tam[Sira(satir)] = bos ? 0 : deger.toLongLong();
    } else if (OndalikTuru(k.tur)) {
        k.ondalik[Sira(satir)] = bos ? 0 : deger.toDouble();
    } else {
        // Bytes are copied raw, because toString would decode them as text. A null leaves an empty
        // string here and is recognised by its mark in `bos`.
        k.degisen[satir] = bos                                       ? std::string()
                           : deger.typeId() == QMetaType::QByteArray ? deger.toByteArray().toStdString()
                                                                     : deger.toString().toStdString();
    }
}

void TVeriSeti::Post() {
    if (!Duzenleniyor())
        return;
    const int satir = duzenlenen_;
    // The queue is taken and the edit state ended before any listener runs, so a listener that
    // moves the cursor does not enter Post again.
    auto yazilacak = std::move(duzenleme_);
    duzenleme_.clear();
    duzenlenen_ = -1;
    for (const auto& [sutun, deger] : yazilacak) {
        HucreYaz(sutunlar_[Sira(sutun)], satir, deger);
        // While controls are disabled, single-field notices are not kept; one flag stands for all
        // of them and becomes a full refresh in EnableControls.
        if (kapaliKontrol_ > 0)
            bekleyenDegisiklik_ = true;
        else
            for (auto* d : dinleyiciler_)
                d->AlanDegisti(satir, sutun);
    }
}

void TVeriSeti::Cancel() {
    duzenlenen_ = -1;
    duzenleme_.clear();
}

void TVeriSeti::EnableControls() {
    // A surplus call is ignored, so the count never goes below 0.
    if (kapaliKontrol_ == 0)
        return;
    // After two DisableControls calls only the second EnableControls gets here with 0. Listeners
    // then receive both notices back to back, with the data already changed.
    if (--kapaliKontrol_ == 0 && bekleyenDegisiklik_) {
        bekleyenDegisiklik_ = false;
        for (auto* d : dinleyiciler_) {
            d->VeriSetiDegisecek();
            d->VeriSetiDegisti();
        }
    }
}

void TVeriSeti::DegisecekBildir() {
    if (kapaliKontrol_ > 0) {
        bekleyenDegisiklik_ = true;
        return;
    }
    for (auto* d : dinleyiciler_)
        d->VeriSetiDegisecek();
}

void TVeriSeti::DegistiBildir() {
    // Nothing to record here: DegisecekBildir, called before the change, has already set the flag.
    if (kapaliKontrol_ > 0)
        return;
    for (auto* d : dinleyiciler_)
        d->VeriSetiDegisti();
}

void TVeriSeti::DinleyiciEkle(TVeriSetiDinleyici* d) {
    // A listener is kept once, so it is told once per change. The pointer is not owned, and the
    // notice loops walk this vector directly, so do not add or remove listeners from inside a
    // callback.
    if (std::find(dinleyiciler_.begin(), dinleyiciler_.end(), d) == dinleyiciler_.end())
        dinleyiciler_.push_back(d);
}

void TVeriSeti::DinleyiciCikar(TVeriSetiDinleyici* d) {
    std::erase(dinleyiciler_, d);
}

std::size_t TVeriSeti::HucreBellegi() const {
    std::size_t toplam = 0;
    for (const auto& k : sutunlar_) {
        // Counts reserved capacity rather than used size. Null marks take one bit per row, hence
        // the division by 8, and each edited text adds a flat 32 bytes.
        toplam += k.tam.capacity() * sizeof(std::int64_t) + k.ondalik.capacity() * sizeof(double) +
                  k.metin.capacity() + k.sonlar.capacity() * sizeof(std::uint32_t) + k.bos.capacity() / 8;
        for (const auto& [satir, metin] : k.degisen)
            toplam += sizeof(satir) + metin.capacity() + 32;
    }
    return toplam;
}

} // namespace rvz
