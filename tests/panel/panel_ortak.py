"""What the back office's end-to-end tests share: a demo server of their own with two staff
accounts, the protocol's command-line client, a plain HTTP client for /yonetim/, a reader for the
forms of a page, and pictures made on the spot.

The tests are started as

    panel_xxx_testi.py SERVER CALL SCREENSHOT_DIR [unittest arguments]

SERVER and CALL are the built ruvizezevuv-server and ruvizezevuv-call.
"""
import html
import html.parser
import http.client
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import zlib
from decimal import ROUND_HALF_UP, Decimal

PERSONEL = {
    "yonetici": ("YONETICI", "yonetim-sifresi-1"),
    "operator": ("OPERATOR", "operator-sifresi-1"),
}

# The demo's dealer user (dealer 1, 120.1001) on its registered machine.
BAYI = {"makine": "DEMO-TIP0", "kullanici": "BAYI", "sifre": "1000", "carino": 1, "carikod": "120.1001"}

CEREZ = "rvz_yonetim"

SUNUCU_PROGRAMI = CAGRI_PROGRAMI = EKRAN_DIZINI = None


def arguman_al():
    """Takes the three paths off the command line; the rest goes to unittest."""
    global SUNUCU_PROGRAMI, CAGRI_PROGRAMI, EKRAN_DIZINI
    if len(sys.argv) < 4:
        sys.exit("kullanım: %s SUNUCU CAGRI EKRAN_DIZINI [unittest argümanları]" % sys.argv[0])
    SUNUCU_PROGRAMI, CAGRI_PROGRAMI, EKRAN_DIZINI = sys.argv[1:4]
    return [sys.argv[0]] + sys.argv[4:]


class DemoSunucu:
    """A demo database in a temporary directory with the staff accounts, and a server on it that
    speaks the protocol and serves the API and the back office on free loopback ports."""

    def __init__(self):
        self.dizin = tempfile.mkdtemp(prefix="rvz-panel-")
        self.db = os.path.join(self.dizin, "demo.db")
        self.gunluk_yolu = os.path.join(self.dizin, "sunucu.log")
        self.surec = None

    def baslat(self):
        try:
            for rol, (ad, sifre) in PERSONEL.items():
                c = subprocess.run([SUNUCU_PROGRAMI, "admin", "--db", self.db, "staff", "add", "--user", ad,
                                    "--role", rol, "--password", sifre], capture_output=True, text=True)
                if c.returncode != 0:
                    raise RuntimeError("staff add %s: %s%s" % (ad, c.stdout, c.stderr))
            self.gunluk = open(self.gunluk_yolu, "w")
            self.surec = subprocess.Popen(
                [SUNUCU_PROGRAMI, "--demo", "--demo-items", "2000", "--db", self.db, "--listen", "127.0.0.1",
                 "--plain", "--port", "0", "--api-listen", "127.0.0.1", "--api-port", "0"],
                stdout=subprocess.PIPE, stderr=self.gunluk, text=True)
            self.port = self._adres_oku("dinleniyor")
            self.api_port = self._adres_oku("api")
        except BaseException:
            self.durdur()
            raise
        self.panel = "http://127.0.0.1:%d/yonetim/" % self.api_port

    def _adres_oku(self, onek):
        satir = self.surec.stdout.readline()
        m = re.fullmatch(re.escape(onek) + r" 127\.0\.0\.1:(\d+)\n", satir)
        if not m:
            raise RuntimeError("sunucu '%s ADRES:PORT' yazmadı, yazdığı: %r\n%s" % (onek, satir, self.gunluk_sonu()))
        return int(m.group(1))

    def gunluk_sonu(self, n=4000):
        try:
            with open(self.gunluk_yolu, encoding="utf-8", errors="replace") as f:
                return f.read()[-n:]
        except OSError:
            return ""

    def durdur(self):
        if self.surec and self.surec.poll() is None:
            self.surec.send_signal(signal.SIGTERM)
            try:
                self.surec.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.surec.kill()
                self.surec.wait()
        if self.surec:
            self.surec.stdout.close()
            self.gunluk.close()
        shutil.rmtree(self.dizin, ignore_errors=True)

    # --- the protocol, through ruvizezevuv-call -------------------------------------------------

    def cagir(self, uye, *argumanlar, makine=BAYI["makine"], kullanici=BAYI["kullanici"], sifre=BAYI["sifre"]):
        """Logs in as `kullanici` from `makine` and calls `uye`; the finished process."""
        komut = [CAGRI_PROGRAMI, "--host", "127.0.0.1", "--port", str(self.port), "--plain", "--machine-id", makine,
                 "--user", kullanici, "--password", sifre, "--json", uye] + [str(a) for a in argumanlar]
        return subprocess.run(komut, capture_output=True, text=True, timeout=120)

    def cagir_json(self, uye, *argumanlar, **giris):
        c = self.cagir(uye, *argumanlar, **giris)
        if c.returncode != 0:
            raise AssertionError("%s başarısız (%d): %s" % (uye, c.returncode, c.stderr.strip()))
        return json.loads(c.stdout)

    def satirlar(self, uye, *argumanlar, **giris):
        """A table's answer as a list of {column: value}."""
        t = self.cagir_json(uye, *argumanlar, **giris)
        adlar = [s["name"] for s in t["columns"]]
        return [dict(zip(adlar, r)) for r in t["rows"]]

    def siparis_ver(self, stokno, miktar, carino=BAYI["carino"], aciklama="yönetim denemesi"):
        """Empties the dealer's basket, puts one line in it and sends it as an order."""
        bilgi = json.dumps({"FCARINO": carino})
        self.cagir_json("SepetHepsiniSil", bilgi)
        eklenen = self.cagir_json("SepetEkle2", bilgi, carino, stokno, "", "", miktar, 20, 0, 0, 0, 0, 0, 0, 0)
        if eklenen != 1:
            raise AssertionError("SepetEkle2 %r yanıtladı" % eklenen)
        if self.cagir_json("SiparisKaydet", bilgi, carino, 1, 1, aciklama, 0, 1) is not True:
            raise AssertionError("SiparisKaydet siparişi almadı")

    def stoklar(self, terim, carino=BAYI["carino"]):
        return self.satirlar("StokAraGetir", terim, json.dumps({"FCARINO": carino}))


SUNUCU = None


def sunucuyu_baslat():
    global SUNUCU
    SUNUCU = DemoSunucu()
    SUNUCU.baslat()
    return SUNUCU


def sunucuyu_durdur():
    global SUNUCU
    if SUNUCU:
        SUNUCU.durdur()
        SUNUCU = None


# --- money -------------------------------------------------------------------------------------

def kurus(x):
    return Decimal(repr(x)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def net_fiyat(fiyat, oranlar):
    """The net price: each discount an amount rounded to a kuruş (halves away from zero) on its own."""
    net = kurus(fiyat)
    for oran in oranlar:
        net -= (net * Decimal(repr(oran)) / 100).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    return net


# --- pictures ----------------------------------------------------------------------------------

def _parca(tur, veri):
    return struct.pack(">I", len(veri)) + tur + veri + struct.pack(">I", zlib.crc32(tur + veri) & 0xFFFFFFFF)


def png(genislik=8, yukseklik=8, renk=(200, 40, 40), boy=None):
    """A plain-colour PNG; with `boy`, padded to exactly that many bytes by a private chunk that
    readers skip."""
    satir = b"\x00" + bytes(renk) * genislik
    bas = b"\x89PNG\r\n\x1a\n" + _parca(b"IHDR", struct.pack(">IIBBBBB", genislik, yukseklik, 8, 2, 0, 0, 0))
    bas += _parca(b"IDAT", zlib.compress(satir * yukseklik))
    son = _parca(b"IEND", b"")
    if boy is not None:
        dolgu = boy - len(bas) - len(son) - 12
        if dolgu < 0:
            raise ValueError("PNG %d bayttan küçük olamaz" % (len(bas) + len(son) + 12))
        bas += _parca(b"ruVz", b"\x00" * dolgu)
    return bas + son


# --- HTTP --------------------------------------------------------------------------------------

class Yanit:
    def __init__(self, durum, basliklar, govde):
        self.durum = durum
        self.basliklar = basliklar  # [(name, value)]
        self.govde = govde

    def baslik(self, ad):
        for a, d in self.basliklar:
            if a.lower() == ad.lower():
                return d
        return None

    def bildirim(self):
        m = re.search(r'<p\b[^>]*\bid="bildirim"[^>]*>(.*?)</p>', self.govde, re.S)
        return html.unescape(re.sub(r"<[^>]+>", "", m.group(1))).strip() if m else None


class PanelIstemcisi:
    """One staff member's plain HTTP requests to /yonetim/, with the session cookie once logged in."""

    def __init__(self, port):
        self.port = port
        self.cerez = None

    def iste(self, yontem, yol, govde=None, basliklar=None, cerez="oturum"):
        b = dict(basliklar or {})
        c = self.cerez if cerez == "oturum" else cerez
        if c:
            b["Cookie"] = "%s=%s" % (CEREZ, c)
        baglanti = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        try:
            baglanti.request(yontem, yol, body=govde, headers=b)
            y = baglanti.getresponse()
            return Yanit(y.status, y.getheaders(), y.read().decode("utf-8", errors="replace"))
        finally:
            baglanti.close()

    def al(self, yol, **k):
        return self.iste("GET", yol, **k)

    def gonder(self, yol, alanlar, **k):
        govde = urllib.parse.urlencode(alanlar)
        return self.iste("POST", yol, govde=govde,
                         basliklar={"Content-Type": "application/x-www-form-urlencoded"}, **k)

    def giris(self, ad, sifre):
        y = self.gonder("/yonetim/giris", {"ad": ad, "sifre": sifre}, cerez=None)
        cerez = y.baslik("Set-Cookie") or ""
        m = re.match(CEREZ + r"=([^;]*)", cerez)
        if not (300 <= y.durum < 400 and m):
            raise AssertionError("giriş olmadı: %d %s" % (y.durum, cerez))
        self.cerez = m.group(1)
        return y


class FormOkuyucu(html.parser.HTMLParser):
    """The forms of a page: for each form its id, action and fields as a browser would send them
    (text inputs, hidden inputs, checked boxes, textareas, selected options), the field name of
    each element id, and the names of the hidden fields its file inputs fill (data-alan)."""

    def __init__(self, metin):
        super().__init__(convert_charrefs=True)
        self.formlar = []
        self._form = self._metin_alani = self._secim = None
        self.feed(metin)

    def handle_starttag(self, etiket, nitelikler):
        n = dict(nitelikler)
        if etiket == "form":
            self._form = {"id": n.get("id"), "action": n.get("action"), "alanlar": {}, "dosya_alanlari": {},
                          "kimlikler": {}}
            self.formlar.append(self._form)
            return
        if self._form is None:
            return
        if etiket in ("input", "textarea", "select") and n.get("id") and n.get("name"):
            self._form["kimlikler"][n["id"]] = n["name"]
        if etiket == "input":
            tur = (n.get("type") or "text").lower()
            ad = n.get("name")
            if tur == "file":
                if n.get("data-alan"):
                    self._form["dosya_alanlari"][n.get("id")] = n["data-alan"]
            elif tur in ("checkbox", "radio"):
                if ad and "checked" in n:
                    self._form["alanlar"][ad] = n.get("value", "on")
            elif ad and tur not in ("submit", "button", "image", "reset"):
                self._form["alanlar"][ad] = n.get("value", "")
        elif etiket == "textarea":
            self._metin_alani = n.get("name")
            self._form["alanlar"][self._metin_alani] = ""
        elif etiket == "select":
            self._secim = n.get("name")
            self._form["alanlar"].setdefault(self._secim, None)
        elif etiket == "option" and self._secim:
            deger = n.get("value", "")
            if self._form["alanlar"].get(self._secim) is None or "selected" in n:
                self._form["alanlar"][self._secim] = deger

    def handle_endtag(self, etiket):
        if etiket == "form":
            self._form = None
        elif etiket == "textarea":
            self._metin_alani = None
        elif etiket == "select":
            self._secim = None

    def handle_data(self, veri):
        if self._form is not None and self._metin_alani:
            self._form["alanlar"][self._metin_alani] += veri

    def form(self, kimlik):
        for f in self.formlar:
            if f["id"] == kimlik:
                return f
        raise AssertionError("sayfada form#%s yok" % kimlik)


def formlar(yanit):
    return FormOkuyucu(yanit.govde)


def form_anahtari(yanit):
    m = re.search(r'<input[^>]*name="csrf"[^>]*value="([^"]*)"|<input[^>]*value="([^"]*)"[^>]*name="csrf"',
                  yanit.govde)
    if not m:
        raise AssertionError("sayfada input[name=csrf] yok")
    return html.unescape(m.group(1) or m.group(2))


def calistir(argv):
    unittest.main(argv=argv, verbosity=2)
