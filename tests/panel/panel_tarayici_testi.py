#!/usr/bin/python3
"""The back office in a real browser (headless Chromium through Selenium) against a demo server of
its own, each change checked where the dealers see it: through the protocol, with ruvizezevuv-call.

    panel_tarayici_testi.py SERVER CALL SCREENSHOT_DIR [unittest arguments]

Screenshots of every page go to SCREENSHOT_DIR as PAGE_1280x1024.png (and two pages at 1024x768 and
at a phone's 390x844).
"""
import json
import os
import shutil
import struct
import tempfile
import unittest

from selenium import webdriver
from selenium.common.exceptions import (NoSuchElementException, StaleElementReferenceException,
                                        TimeoutException, WebDriverException)
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import Select, WebDriverWait

import panel_ortak
from panel_ortak import BAYI, PERSONEL, kurus, net_fiyat, png

# Order states as the order page's select names them (DURUM 0..5).
PARCALI_HAZIRLANDI = "Parçalı Hazırlandı"

# Every page of the back office: name (its screenshots are named after it), path ({bayi} and
# {siparis} filled in when visited), what shows it is there. The login page is seen logged out.
SAYFALAR = [
    ("giris", "giris", "form.giris"),
    ("kayitlar", "kayitlar", "table#kayit-tablosu, p#kayit-yok"),
    ("bayiler", "bayiler", "table#bayi-tablosu"),
    ("bayi", "bayiler/{bayi}", "form#bayi-formu"),
    ("siparisler", "siparisler", "table#siparis-tablosu"),
    ("siparis", "siparisler/{siparis}", "form#siparis-formu"),
    ("icerik", "icerik", "form#duyuru-ekle"),
    ("posta", "posta", "table#posta-tablosu, p#posta-yok"),
    ("denetim", "denetim", "table#denetim-tablosu"),
]

# The controls somebody fills in or presses; hidden inputs carry the form's own data.
FORM_DENETIMLERI = "input:not([type=hidden]), select, textarea, button"

# The page's visible form controls, in document order: for each whether it is rendered.
GORUNURLUK_BETIGI = """
return Array.from(document.querySelectorAll(arguments[0]),
                  e => e.checkVisibility({visibilityProperty: true}));
"""

# What sticks out past the right edge of the viewport: the page's own width, and the outermost
# elements beyond the edge. A wide table is allowed to be wide inside its div.tablo-kap, which
# scrolls; the div itself has to fit.
TASMA_BETIGI = """
const w = window.innerWidth, kok = document.documentElement, sorunlar = [];
function tarif(e) {
  let s = e.tagName.toLowerCase() + (e.id ? "#" + e.id : "");
  for (const c of e.classList) s += "." + c;
  for (const a of ["name", "type", "data-makine", "data-carikod", "data-idno", "data-sirano"])
    if (e.hasAttribute(a)) s += "[" + a + "=" + e.getAttribute(a) + "]";
  return s;
}
function tasar(e) {
  const r = e.getBoundingClientRect();
  return (r.width > 0 || r.height > 0) && r.right > w + 1;
}
if (kok.scrollWidth > w + 1)
  sorunlar.push("sayfa " + kok.scrollWidth + "px genişliğinde, pencere " + w + "px");
for (const e of document.body.querySelectorAll("*")) {
  const kap = e.closest(".tablo-kap");
  if (kap && kap !== e)
    continue;
  if (tasar(e) && !(e.parentElement !== document.body && tasar(e.parentElement)))
    sorunlar.push(tarif(e) + " sağ kenarı " + Math.round(e.getBoundingClientRect().right) + "px'te, " +
                  Math.round(e.getBoundingClientRect().width) + "px genişliğinde");
}
for (const t of document.querySelectorAll("table"))
  if (t.getBoundingClientRect().width > w && !t.closest("div.tablo-kap"))
    sorunlar.push(tarif(t) + " div.tablo-kap içinde değil");
return sorunlar;
"""


def setUpModule():
    panel_ortak.sunucuyu_baslat()


def tearDownModule():
    panel_ortak.sunucuyu_durdur()


def tarayici_ac(profil):
    o = webdriver.ChromeOptions()
    o.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--window-size=1280,1024", "--disable-gpu", "--disable-dev-shm-usage",
              "--lang=tr-TR", "--user-data-dir=" + profil):
        o.add_argument(a)
    if os.geteuid() == 0:
        o.add_argument("--no-sandbox")
    t = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    gorunum(t, 1280, 1024)
    return t


def gorunum(t, genislik, yukseklik):
    """The page's viewport exactly (the window size would include the browser's own frame)."""
    t.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": genislik, "height": yukseklik, "deviceScaleFactor": 1, "mobile": False})


def png_boyu(yol):
    with open(yol, "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def eskidi(eleman):
    """True once `eleman`'s page has gone. While the next page replaces it chromedriver may answer that
    the node no longer belongs to the document instead of calling it stale: the same thing."""
    try:
        eleman.is_enabled()
        return False
    except StaleElementReferenceException:
        return True
    except WebDriverException as e:
        if "does not belong to the document" in str(e):
            return True
        raise


class PanelTarayiciTesti(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sunucu = panel_ortak.SUNUCU
        cls.gecici = tempfile.mkdtemp(prefix="rvz-tarayici-")
        cls.resim = os.path.join(cls.gecici, "duyuru.png")
        with open(cls.resim, "wb") as f:
            f.write(png(64, 32, (30, 90, 200)))
        cls.t = tarayici_ac(os.path.join(cls.gecici, "profil"))

    @classmethod
    def tearDownClass(cls):
        cls.t.quit()
        shutil.rmtree(cls.gecici, ignore_errors=True)

    # --- helpers -----------------------------------------------------------------------------

    def git(self, yol):
        self.t.get(self.sunucu.panel + yol)

    def bul(self, css, kap=None):
        try:
            return (kap or self.t).find_element(By.CSS_SELECTOR, css)
        except NoSuchElementException:
            raise self.failureException("%s yok (%s, başlık %r)" % (css, self.t.current_url, self.t.title)) from None

    def var_mi(self, css):
        return bool(self.t.find_elements(By.CSS_SELECTOR, css))

    def bekle(self, kosul, mesaj, sure=10):
        try:
            return WebDriverWait(self.t, sure).until(kosul)
        except TimeoutException:
            raise self.failureException("%s (%s)" % (mesaj, self.t.current_url)) from None

    def dugme(self, kap, metin):
        try:
            return kap.find_element(By.XPATH, ".//button[normalize-space()='%s']" % metin)
        except NoSuchElementException:
            raise self.failureException("'%s' düğmesi yok (%s)" % (metin, self.t.current_url)) from None

    def doldur(self, css, deger, kap=None):
        alan = self.bul(css, kap)
        alan.clear()
        alan.send_keys(deger)

    def gonder(self, eleman, onay=False, tus=None):
        """Clicks (or types `tus` into) `eleman` and waits for the page that comes back; with `onay`
        the confirmation the browser asks first is accepted."""
        eski = self.bul("html")
        if tus:
            eleman.send_keys(tus)
        else:
            eleman.click()
        if onay:
            self.bekle(EC.alert_is_present(), "onay sorulmadı (window.confirm)").accept()
        self.bekle(lambda t: eskidi(eski), "gönderilen formdan sonra yeni sayfa gelmedi")
        self.bekle(lambda t: t.execute_script("return document.readyState") == "complete", "sayfa yüklenmedi")

    def bildirim(self):
        return self.bul("p#bildirim").text.strip()

    def oturumu_kapat(self):
        self.git("giris")
        self.t.delete_all_cookies()
        self.git("giris")

    def giris_yap(self, rol="yonetici"):
        ad, sifre = PERSONEL[rol]
        self.oturumu_kapat()
        self.doldur("#ad", ad)
        self.doldur("#sifre", sifre)
        self.gonder(self.bul("#giris"))
        self.assertTrue(self.t.current_url.endswith("/yonetim/kayitlar"),
                        "girişten sonra %s (oturum çerezi alınmadı mı?)" % self.t.current_url)

    def kayitsiz_giris_reddedilir(self, makine, kullanici, sifre):
        c = self.sunucu.cagir("BakiyelerVer2", BAYI["carino"], makine=makine, kullanici=kullanici, sifre=sifre)
        self.assertNotEqual(c.returncode, 0, "kayıtsız makineden giriş kabul edildi")
        self.assertIn("kayıtlı değil", c.stderr)

    def fiyatli_stok(self):
        """An item of the demo catalogue sold at its list price (no campaign), for the dealer."""
        for r in self.sunucu.stoklar("YAĞ FİLTRESİ"):
            if r["K"] == 0 and r["FIYAT"] > 0:
                return r
        self.fail("demo kataloğunda kampanyasız yağ filtresi yok")

    def bakiyeler(self):
        return {r["SIRANO"]: r["KALAN"] for r in self.sunucu.satirlar("BakiyelerVer2", BAYI["carino"])}

    def her_sayfada(self, yap):
        """Opens each page of SAYFALAR in turn, the login page logged out and the rest as the
        manager, and calls yap(name) on it within a subtest of its own. A machine waits for
        approval, so the registrations page shows its forms."""
        self.kayitsiz_giris_reddedilir("PANEL-SAYFA-MAKINE", BAYI["kullanici"], BAYI["sifre"])
        self.giris_yap()
        self.git("siparisler")
        son_siparis = int(self.bul("table#siparis-tablosu").get_attribute("data-son"))
        yer = {"bayi": BAYI["carino"], "siparis": son_siparis}
        for ad, yol, isaret in SAYFALAR:
            with self.subTest(sayfa=ad):
                if ad == "giris":
                    self.oturumu_kapat()
                self.git(yol.format(**yer))
                self.bul(isaret)
                try:
                    yap(ad)
                finally:
                    if ad == "giris":
                        self.giris_yap()

    def ekran_cek(self, ad, genislik, yukseklik):
        """Sets the viewport and saves the page as SCREENSHOT_DIR/ad_WxH.png."""
        dizin = panel_ortak.EKRAN_DIZINI
        os.makedirs(dizin, exist_ok=True)
        gorunum(self.t, genislik, yukseklik)
        yol = os.path.join(dizin, "%s_%dx%d.png" % (ad, genislik, yukseklik))
        self.assertTrue(self.t.save_screenshot(yol), yol)
        self.assertEqual(png_boyu(yol), (genislik, yukseklik), yol)

    def adsiz_denetimler(self):
        """The page's visible form controls that have no name in Chromium's accessibility tree,
        each as its tag with its attributes (and why it has none)."""
        kok = self.t.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        dugumler = self.t.execute_cdp_cmd("DOM.querySelectorAll",
                                          {"nodeId": kok, "selector": FORM_DENETIMLERI})["nodeIds"]
        gorunur = self.t.execute_script(GORUNURLUK_BETIGI, FORM_DENETIMLERI)
        self.assertEqual(len(gorunur), len(dugumler), "sayfa denetimler sayılırken değişti")
        agac = {}
        for n in self.t.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
            if "backendDOMNodeId" in n:
                agac[n["backendDOMNodeId"]] = n
        adsizlar = []
        for dugum, goruluyor in zip(dugumler, gorunur):
            if not goruluyor:
                continue
            d = self.t.execute_cdp_cmd("DOM.describeNode", {"nodeId": dugum})["node"]
            n = agac.get(d["backendNodeId"])
            if n is None:
                neden = "erişilebilirlik ağacında yok"
            elif n.get("ignored"):
                neden = "erişilebilirlik ağacında yok sayılıyor"
            elif not str(n.get("name", {}).get("value", "")).strip():
                neden = "adı boş"
            else:
                continue
            a = d.get("attributes", [])
            nitelikler = "".join(' %s="%s"' % (a[i], a[i + 1]) for i in range(0, len(a), 2) if a[i] != "value")
            adsizlar.append("<%s%s>: %s" % (d["localName"], nitelikler, neden))
        return adsizlar

    # --- tests -------------------------------------------------------------------------------

    def test_klavyeyle_giris(self):
        self.oturumu_kapat()
        aktif = lambda: self.t.switch_to.active_element.get_attribute("id")
        self.bekle(lambda t: aktif() == "ad", "giriş sayfası açılınca imleç #ad alanında değil")
        ad, sifre = PERSONEL["yonetici"]
        self.t.switch_to.active_element.send_keys(ad, Keys.TAB)
        self.assertEqual(aktif(), "sifre")
        self.t.switch_to.active_element.send_keys(sifre, Keys.TAB)
        self.assertEqual(aktif(), "giris")
        self.gonder(self.t.switch_to.active_element, tus=Keys.ENTER)
        self.assertTrue(self.t.current_url.endswith("/yonetim/kayitlar"), self.t.current_url)

    def test_menu_role_gore(self):
        herkese = ["#menu-kayitlar", "#menu-bayiler", "#menu-siparisler", "#menu-posta"]
        yoneticiye = ["#menu-icerik", "#menu-denetim"]
        for rol, gorunen, gorunmeyen in (("yonetici", herkese + yoneticiye, []),
                                         ("operator", herkese, yoneticiye)):
            with self.subTest(rol=rol):
                self.giris_yap(rol)
                for m in gorunen:
                    self.assertTrue(self.var_mi(m), m)
                for m in gorunmeyen:
                    self.assertFalse(self.var_mi(m), m)
                self.git("icerik")
                if gorunmeyen:
                    self.assertFalse(self.var_mi("form#duyuru-ekle"))
                    self.assertIn("yönetici", self.bildirim())
                else:
                    self.bul("form#duyuru-ekle")

    def test_cikistan_sonra_sayfalar_girise_doner(self):
        self.giris_yap()
        self.gonder(self.bul("#cikis"))
        self.assertTrue(self.t.current_url.endswith("/yonetim/giris"), self.t.current_url)
        self.git("siparisler")
        self.assertTrue(self.t.current_url.endswith("/yonetim/giris"), self.t.current_url)

    def test_kayit_istegi_onaylaninca_makine_girer(self):
        durumlar = [
            # machine, the user name typed at its login, a dealer code to create that user with
            ("PANEL-MAKINE-1", BAYI["kullanici"], None),
            ("PANEL-MAKINE-2", "PANELBAYI", BAYI["carikod"]),
        ]
        self.giris_yap()
        for makine, kullanici, carikod in durumlar:
            with self.subTest(makine=makine, yeni_kullanici=bool(carikod)):
                self.kayitsiz_giris_reddedilir(makine, kullanici, BAYI["sifre"])
                self.git("kayitlar?durum=pending")
                satir = self.bul('table#kayit-tablosu tr[data-makine="%s"]' % makine)
                self.assertEqual(self.bul("input[name=kullanici]", satir).get_attribute("value"), kullanici)
                if carikod:
                    self.doldur("input[name=carikod]", carikod, satir)
                self.gonder(self.dugme(satir, "Onayla"))
                self.assertIn(makine, self.bildirim())
                sifre = BAYI["sifre"]
                if carikod:
                    sifre = self.bul("p#tek-seferlik-sifre").text.strip()
                    self.assertTrue(sifre)
                c = self.sunucu.cagir("BakiyelerVer2", BAYI["carino"], makine=makine, kullanici=kullanici,
                                      sifre=sifre)
                self.assertEqual(c.returncode, 0, c.stderr)
                self.git("kayitlar?durum=pending")
                self.assertFalse(self.var_mi('tr[data-makine="%s"]' % makine), "onaylanan istek hâlâ bekliyor")
                self.git("kayitlar?durum=approved")
                self.bul('table#kayit-tablosu tr[data-makine="%s"]' % makine)

    def test_reddedilen_makine_giremez(self):
        makine = "PANEL-MAKINE-RED"
        self.kayitsiz_giris_reddedilir(makine, BAYI["kullanici"], BAYI["sifre"])
        self.giris_yap()
        self.git("kayitlar?durum=pending")
        satir = self.bul('tr[data-makine="%s"]' % makine)
        self.gonder(self.dugme(satir, "Reddet"), onay=True)
        self.assertIn(makine, self.bildirim())
        self.git("kayitlar?durum=rejected")
        self.bul('table#kayit-tablosu tr[data-makine="%s"]' % makine)
        # Trying again neither opens nor brings the request back among the pending ones.
        self.kayitsiz_giris_reddedilir(makine, BAYI["kullanici"], BAYI["sifre"])
        self.git("kayitlar?durum=pending")
        self.assertFalse(self.var_mi('tr[data-makine="%s"]' % makine))

    def test_bayi_iskontosu_net_fiyata_yansir(self):
        stok = self.fiyatli_stok()
        self.giris_yap()
        self.git("bayiler")
        self.doldur("input#ara", BAYI["carikod"])
        self.gonder(self.bul("input#ara"), tus=Keys.ENTER)
        satir = self.bul('table#bayi-tablosu tr[data-carikod="%s"]' % BAYI["carikod"])
        self.gonder(self.bul("a.bayi-ac", satir))
        bayi_sayfasi = "bayiler/%d" % BAYI["carino"]
        self.assertTrue(self.t.current_url.endswith("/yonetim/" + bayi_sayfasi), self.t.current_url)

        onceki_net = kurus(stok["NETFIYAT"])
        for yazilan, oran in (("12,5", 12.5), ("7.25", 7.25)):  # decimal comma and point
            with self.subTest(iskonto=yazilan):
                self.git(bayi_sayfasi)
                for i, deger in enumerate((yazilan, "0", "0", "0"), 1):
                    self.doldur("form#bayi-formu #isk%d" % i, deger)
                self.gonder(self.bul("#bayi-kaydet"))
                self.assertTrue(self.bildirim())
                self.git(bayi_sayfasi)
                self.assertEqual(float(self.bul("#isk1").get_attribute("value").replace(",", ".")), oran)

                sonra = next(r for r in self.sunucu.stoklar("YAĞ FİLTRESİ")
                             if r["STOK_STOKNO"] == stok["STOK_STOKNO"])
                self.assertEqual((sonra["IND1"], sonra["IND2"], sonra["IND3"], sonra["IND4"]), (oran, 0, 0, 0))
                net = kurus(sonra["NETFIYAT"])
                self.assertEqual(net, net_fiyat(sonra["FIYAT"], [oran]))
                self.assertNotEqual(net, onceki_net)
                onceki_net = net

    def test_parcali_teslimde_bakiye_kalani_gosterir(self):
        stok = self.fiyatli_stok()
        self.sunucu.siparis_ver(stok["STOK_STOKNO"], 3)
        self.giris_yap()
        self.git("siparisler")
        idno = int(self.bul("table#siparis-tablosu").get_attribute("data-son"))
        self.gonder(self.bul('tr[data-idno="%d"] a.siparis-ac' % idno))
        siparis_sayfasi = "siparisler/%d" % idno
        self.assertTrue(self.t.current_url.endswith("/yonetim/" + siparis_sayfasi), self.t.current_url)
        satirlar = self.t.find_elements(By.CSS_SELECTOR, "table#satir-tablosu tr[data-sirano]")
        self.assertEqual(len(satirlar), 1)
        sirano = int(satirlar[0].get_attribute("data-sirano"))
        self.assertEqual(self.bakiyeler().get(sirano), 3)

        self.doldur('input[name="teslim-%d"]' % sirano, "1")
        self.doldur('input[name="iptal-%d"]' % sirano, "0")
        Select(self.bul("#siparis-durum")).select_by_visible_text(PARCALI_HAZIRLANDI)
        self.gonder(self.bul("#siparis-kaydet"))
        self.assertTrue(self.bildirim())
        self.assertEqual(self.bakiyeler().get(sirano), 2)
        durum = {r["IDNO"]: r["DURUM"] for r in self.sunucu.satirlar("OncekiSiparisler", BAYI["carino"])}
        self.assertEqual(durum.get(idno), PARCALI_HAZIRLANDI)

        # More delivered and cancelled than ordered is refused and changes nothing.
        self.git(siparis_sayfasi)
        self.doldur('input[name="teslim-%d"]' % sirano, "3")
        self.doldur('input[name="iptal-%d"]' % sirano, "1")
        self.gonder(self.bul("#siparis-kaydet"))
        self.assertTrue(self.bildirim())
        self.assertEqual(self.bakiyeler().get(sirano), 2)

    def test_duyuru_reklam_ve_kayan_yazi_bayiye_ulasir(self):
        def duyurular():
            return json.dumps(self.sunucu.cagir_json("AcilisEkranlarVer2"), ensure_ascii=False)

        def reklamlar():
            adet = self.sunucu.cagir_json("AcilisReklamAdet")
            return json.dumps([self.sunucu.cagir_json("AcilisREklamVer", i) for i in range(adet)],
                              ensure_ascii=False)

        self.giris_yap()
        for tur, baslik, yayinlanan in (("duyuru", "Panelden duyuru: yeni fren serisi", duyurular),
                                         ("reklam", "Panelden reklam: yaz kampanyası", reklamlar)):
            with self.subTest(tur=tur):
                self.assertNotIn(baslik, yayinlanan())
                self.git("icerik")
                form = self.bul("form#%s-ekle" % tur)
                self.doldur("#%s-baslik" % tur, baslik, form)
                self.doldur("#%s-arama" % tur, "YAĞ FİLTRESİ", form)
                self.bul("#%s-resim" % tur, form).send_keys(self.resim)
                self.gonder(self.dugme(form, "Yayınla"))
                self.assertTrue(self.bildirim())
                self.git("icerik")
                self.assertIn(baslik, self.bul("table#%s-tablosu" % tur).text)
                self.assertIn(baslik, yayinlanan())

        yazi = "Panelden kayan yazı: bayram tatilinde sevkiyat yok"
        self.git("icerik")
        form = self.bul("form#kayan-yazi-formu")
        self.doldur("#kayan-yazi", yazi, form)
        self.gonder(self.dugme(form, "Kaydet"))
        self.assertTrue(self.bildirim())
        self.assertEqual(self.sunucu.cagir_json("KayanYaziGetir"), yazi)

    def test_yeni_siparis_sayfa_yenilenmeden_gorunur(self):
        stok = self.fiyatli_stok()
        self.giris_yap()
        self.git("siparisler")
        son = lambda t: int(t.find_element(By.CSS_SELECTOR, "table#siparis-tablosu").get_attribute("data-son"))
        onceki = son(self.t)
        self.t.execute_script("document.documentElement.dataset.yenilenmedi = '1'")
        self.sunucu.siparis_ver(stok["STOK_STOKNO"], 2)
        self.bekle(lambda t: son(t) > onceki, "yeni sipariş 15 saniyede tabloya gelmedi", 15)
        self.bekle(EC.text_to_be_present_in_element((By.CSS_SELECTOR, "p#yeni-siparis"), "Yeni sipariş geldi"),
                   "p#yeni-siparis yeni siparişi duyurmadı", 15)
        satir = self.bul('table#siparis-tablosu tr[data-idno="%d"]' % son(self.t))
        self.assertIn("yeni", satir.get_attribute("class").split())
        self.assertEqual(self.t.execute_script("return document.documentElement.dataset.yenilenmedi"), "1",
                         "sayfa yenilendi")

    def test_bayi_kullanicisi_ve_makinesi_yonetilir(self):
        # BAYI4 of dealer 3, on its demo machine.
        makine, kullanici, carino = "DEMO-TIP4", "BAYI4", 3
        girer = lambda sifre: self.sunucu.cagir("BakiyelerVer2", carino, makine=makine, kullanici=kullanici,
                                                 sifre=sifre).returncode == 0
        self.assertTrue(girer("1004"))
        sayfa = "bayiler/%d" % carino
        satir = lambda: self.bul('table#kullanici-tablosu tr[data-kullanici="%s"]' % kullanici)
        self.giris_yap()

        self.git(sayfa)
        self.gonder(self.bul("button.sifre-sifirla", satir()))
        yeni = self.bul("p#tek-seferlik-sifre").text.strip()
        self.assertTrue(yeni)
        self.assertTrue(girer(yeni))
        self.assertFalse(girer("1004"))

        for dugme, girebilir in (("Kapat", False), ("Aç", True)):
            with self.subTest(dugme=dugme):
                self.git(sayfa)
                aktiflik = self.bul("button.aktiflik", satir())
                self.assertEqual(aktiflik.text.strip(), dugme)
                self.gonder(aktiflik)
                self.assertTrue(self.bildirim())
                self.assertEqual(girer(yeni), girebilir)

        self.git(sayfa)
        self.gonder(self.bul('table#makine-tablosu tr[data-makine="%s"] button.bag-kaldir' % makine), onay=True)
        self.assertTrue(self.bildirim())
        self.kayitsiz_giris_reddedilir(makine, kullanici, yeni)
        self.git("kayitlar?durum=pending")
        self.bul('table#kayit-tablosu tr[data-makine="%s"]' % makine)

    def test_bayinin_postasi_posta_kutusunda(self):
        sifre = "Gizli-Sifre-4821"
        postalar = [
            # member, subject, the password typed into a password-change request
            ("MailGonserCariNormal", "Panel denemesi: fatura kopyası", ""),
            ("MailGonserCari", "Panel denemesi: şifre değişikliği", sifre),
        ]
        for uye, konu, istenen in postalar:
            alanlar = [BAYI["makine"], konu, "ÖRNEK OTO", "Sanayi Sitesi 4. Blok", "", "Ostim", "Ankara",
                       "0312 000 00 00", "", "Ostim", "1234567890", "Ali Veli", BAYI["kullanici"], istenen,
                       "bayi@example.com", "Aras"]
            if uye == "MailGonserCariNormal":
                alanlar.append("Geçen ayın faturasının bir kopyasını rica ederiz.")
            self.assertEqual(self.sunucu.cagir_json(uye, *alanlar), 1)
        self.giris_yap()
        self.git("posta")
        tablo = self.bul("table#posta-tablosu").text
        for _, konu, _ in postalar:
            self.assertIn(konu, tablo)
        self.assertNotIn(sifre, self.t.page_source)

    def test_ekran_goruntuleri(self):
        def cek(ad):
            self.ekran_cek(ad, 1280, 1024)
            if ad in ("bayi", "siparisler"):
                self.ekran_cek(ad, 1024, 768)

        try:
            self.her_sayfada(cek)
        finally:
            gorunum(self.t, 1280, 1024)

    def test_her_denetimin_erisilebilir_adi_var(self):
        self.her_sayfada(lambda ad: self.assertEqual(
            self.adsiz_denetimler(), [], "%s sayfasında erişilebilir adı olmayan denetimler" % ad))

    def test_telefon_genisliginde_yana_kaymaz(self):
        def bak(ad):
            self.assertEqual(self.t.execute_script(TASMA_BETIGI), [],
                             "%s sayfası 390px genişlikte yana taşıyor" % ad)
            if ad in ("siparisler", "bayi"):
                self.ekran_cek(ad, 390, 844)

        try:
            gorunum(self.t, 390, 844)
            self.her_sayfada(bak)
        finally:
            gorunum(self.t, 1280, 1024)


if __name__ == "__main__":
    panel_ortak.calistir(panel_ortak.arguman_al())
