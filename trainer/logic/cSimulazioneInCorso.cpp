// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cSimulazioneInCorso.h"

#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/core/SafeFile.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cTestInCorso.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cRegistroStorico.h"
#include "trainer/logic/storico/cStorico.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// The first line every state file must carry exactly; DaTesto rejects any text whose first line
// differs, so changing it makes every file written before unreadable, and Sospesa then moves those
// files aside.
const QByteArray kIntestazione = "pelmora simulazione 1";
// Upper bound shared by the rules' question count, the saved position and the number of "quesito"
// lines a file may hold.
constexpr qint32 kMaxVoci = 10000;

// Seventeen significant digits, so a double written by Testo reads back through Reale as the same
// value (0.1 comes back as 0.1), and a state saved and reloaded compares equal.
QByteArray Numero(double v) {
    return QByteArray::number(v, 'g', 17);
}

// Parses through 64 bits so that text such as "3000000000" fails the range check instead of
// wrapping; non-numeric or empty text also gives nullopt.
std::optional<qint32> Intero(QByteArrayView t, qint32 minimo, qint32 massimo) {
    bool ok = false;
    const qint64 v = t.toByteArray().toLongLong(&ok);
    if (!ok || v < minimo || v > massimo)
        return std::nullopt;
    return qint32(v);
}

// Text that does not parse, and "inf" or "nan", give nullopt, so no infinite or undefined points
// reach the rules.
std::optional<double> Reale(QByteArrayView t) {
    bool ok = false;
    const double v = t.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The answer texts of a question in slot order, as far as the bank has slots.
QList<QByteArray> TestiRisposte(const cQuesito& q) {
    // The bank's answer count clamped to 1..5, or 5 with no bank loaded; a bank reporting 4 gives
    // slots 1..4.
    const int n = std::clamp(Documento ? Documento->NumRisposte() : 5, 1, 5);
    QList<QByteArray> testi;
    for (int s = 1; s <= n; ++s)
        testi << q.Risposta(s);
    return testi;
}

// Puts the answers of a question read afresh from the bank back into the order the fingerprints
// say; false (and nothing changed) when they do not all match its texts.
bool Disponi(cQuesito& q, const QString& impronte) {
    // The fingerprints list the shown order; their count must equal the bank's slot count, so a
    // bank whose slot count changed never matches.
    const QList<quint16> voluto = LeggiImpronte(impronte);
    const QList<QByteArray> testi = TestiRisposte(q);
    if (voluto.size() != testi.size())
        return false;
    // da[s] is the 0-based index of the bank text that goes into shown slot s+1; usato keeps two
    // equal texts from both taking the same answer, so the match stays one-to-one.
    QList<int> da;
    QList<bool> usato(testi.size(), false);
    for (quint16 impronta : voluto) {
        int trovato = -1;
        for (int j = 0; j < testi.size() && trovato < 0; ++j)
            if (!usato[j] && ImprontaTesto(testi[j]) == impronta)
                trovato = j;
        // Returning here leaves q untouched, since nothing is written into it before the second
        // loop.
        if (trovato < 0)
            return false;
        usato[trovato] = true;
        da << trovato;
    }
    // Example: bank texts A, B, C with B correct (slot 2) and fingerprints in the order B, C, A:
    // da is {1, 2, 0}, slot 1 receives B, and corretta becomes 1.
    qint32 corretta = q.RispostaCorretta;
    for (int s = 0; s < da.size(); ++s) {
        q.SetRisposta(s + 1, testi[da[s]]);
        if (da[s] + 1 == q.RispostaCorretta)
            corretta = s + 1;
    }
    q.RispostaCorretta = corretta;
    return true;
}

} // namespace

// ------------------------------------------------------------------------------------- the file

QByteArray cStatoSimulazione::Testo() const {
    // One key=value line each, fields split by ';'; DaTesto reads this layout back and must change
    // with it.
    QByteArray t = kIntestazione + '\n';
    t += "banca=" + Banca.toUtf8() + '\n';
    t += "inizio=" + TestoIstante(Inizio).toUtf8() + '\n';
    // A missing Obiettivo writes an empty last field, so "regole" always has the six fields
    // DaTesto demands.
    t += "regole=" + QByteArray::number(Regole.Numero) + ';' + QByteArray::number(Regole.Minuti) + ';' +
         Numero(Regole.PuntiEsatta) + ';' + Numero(Regole.PuntiErrata) + ';' + Numero(Regole.PuntiNonData) +
         ';' + (Regole.Obiettivo ? Numero(*Regole.Obiettivo) : QByteArray()) + '\n';
    t += "restanti=" + QByteArray::number(SecondiRestanti) + '\n';
    t += "posizione=" + QByteArray::number(Posizione) + '\n';
    for (const cVoceSimulazione& v : Voci)
        t += "quesito=" + QByteArray::number(v.Codice) + ';' + v.Impronte.toLatin1() + ';' +
             QByteArray::number(v.Corretta) + ';' + QByteArray::number(v.Data) + ';' +
             (v.Segnata ? '1' : '0') + ';' + (v.Vista ? '1' : '0') + ';' + QByteArray::number(v.Secondi) +
             '\n';
    // The closing line plus its newline is what lets DaTesto tell a complete file from one cut
    // short.
    t += "fine\n";
    return t;
}

std::optional<cStatoSimulazione> cStatoSimulazione::DaTesto(QByteArrayView testo) {
    cStatoSimulazione s;
    // A complete file splits into the header, the data lines, "fine" and an empty element after
    // the final newline, hence the minimum of three elements.
    const QList<QByteArray> righe = testo.toByteArray().split('\n');
    // The last line closes the file: a file cut short is not taken for a shorter simulation.
    if (righe.size() < 3 || righe.front() != kIntestazione || righe.back() != "" ||
        righe[righe.size() - 2] != "fine")
        return std::nullopt;
    bool regole = false, inizio = false;
    // Only the lines between the header and "fine"; for single-valued keys a later line overwrites
    // an earlier one, while each "quesito" line adds a question.
    for (qsizetype i = 1; i < righe.size() - 2; ++i) {
        const QByteArray& riga = righe[i];
        // Any line without '=', a blank one included, rejects the whole file.
        const qsizetype uguale = riga.indexOf('=');
        if (uguale < 0)
            return std::nullopt;
        const QByteArrayView chiave = QByteArrayView(riga).first(uguale);
        const QByteArray valore = riga.mid(uguale + 1);
        const QList<QByteArray> campi = valore.split(';');
        if (chiave == "banca") {
            // The whole value is kept, so a ';' in a bank name survives.
            s.Banca = QString::fromUtf8(valore);
        } else if (chiave == "inizio") {
            s.Inizio = LeggiIstante(QString::fromLatin1(valore));
            // The last "inizio" line decides: a valid one followed by an invalid one leaves the
            // file rejected.
            inizio = s.Inizio.isValid();
        } else if (chiave == "regole") {
            if (campi.size() != 6)
                return std::nullopt;
            // One to kMaxVoci questions and one minute to a full day.
            const auto n = Intero(campi[0], 1, kMaxVoci), m = Intero(campi[1], 1, 24 * 60);
            const auto e = Reale(campi[2]), w = Reale(campi[3]), b = Reale(campi[4]);
            if (!n || !m || !e || !w || !b)
                return std::nullopt;
            s.Regole = {*n, *m, *e, *w, *b, std::nullopt};
            // A non-empty sixth field must be a finite number; an empty one leaves the rules
            // without Obiettivo.
            if (!campi[5].isEmpty() && !(s.Regole.Obiettivo = Reale(campi[5])))
                return std::nullopt;
            if (!s.Regole.Valide())
                return std::nullopt;
            regole = true;
        } else if (chiave == "restanti") {
            // Zero is accepted, so a file written as the time ran out still loads.
            const auto v = Intero(valore, 0, 24 * 3600);
            if (!v)
                return std::nullopt;
            s.SecondiRestanti = *v;
        } else if (chiave == "posizione") {
            // Checked against the number of questions only at the end, once all lines are read.
            const auto v = Intero(valore, 1, kMaxVoci);
            if (!v)
                return std::nullopt;
            s.Posizione = *v;
        } else if (chiave == "quesito") {
            if (campi.size() != 7 || s.Voci.size() >= kMaxVoci)
                return std::nullopt;
            cVoceSimulazione v;
            // The code must be positive, the correct slot 1..5 and the chosen slot 0..5, with 0
            // for blank.
            const auto codice = Intero(campi[0], 1, INT32_MAX), corretta = Intero(campi[2], 1, 5),
                       data = Intero(campi[3], 0, 5), secondi = Intero(campi[6], 0, INT32_MAX);
            // Only "1" or "0"; anything else gives -1 and rejects the line.
            const auto bit = [](const QByteArray& c) { return c == "1" ? 1 : c == "0" ? 0 : -1; };
            if (!codice || !corretta || !data || !secondi || bit(campi[4]) < 0 || bit(campi[5]) < 0)
                return std::nullopt;
            // An empty fingerprint field is allowed; a non-empty one must give at least one
            // fingerprint.
            if (!campi[1].isEmpty() && LeggiImpronte(QString::fromLatin1(campi[1])).isEmpty())
                return std::nullopt;
            v.Codice = *codice;
            v.Impronte = QString::fromLatin1(campi[1]);
            v.Corretta = *corretta;
            v.Data = *data;
            v.Segnata = bit(campi[4]) == 1;
            v.Vista = bit(campi[5]) == 1;
            v.Secondi = *secondi;
            s.Voci << v;
        }
        // Other keys (of a later program) are left alone.
    }
    // Without a "restanti" line the time left is 0 (already up) and without "posizione" the first
    // question is shown, the defaults of the struct.
    if (!regole || !inizio || s.Voci.isEmpty() || s.Posizione > s.Voci.size())
        return std::nullopt;
    return s;
}

// ------------------------------------------------------------------------------ the simulation

QString cSimulazioneInCorso::NomeFile() {
    // The name follows the bank in use, with NomeFileBancaEdizione when none is set, so each bank
    // has its own suspended simulation.
    const QString banca =
        TestSettings.NomeFileBanca.isEmpty() ? NomeFileBancaEdizione : TestSettings.NomeFileBanca;
    return platform::InUserDataFolder(banca + QStringLiteral(".simulazione"));
}

std::optional<cStatoSimulazione> cSimulazioneInCorso::Sospesa(QString* spostatoIn) {
    // A missing file, or one that cannot be opened, counts as no simulation and stays where it is.
    QFile f(NomeFile());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file far larger than the largest simulation is no simulation of ours.
    const QByteArray testo = f.size() <= 4 * 1024 * 1024 ? f.readAll() : QByteArray();
    // Closed before the rename below, which then works on a file no longer open.
    f.close();
    // An oversize file reaches DaTesto as empty text and is moved aside like a damaged one.
    if (auto stato = cStatoSimulazione::DaTesto(testo))
        return stato;
    // Never deleted: set aside for the user to see.
    const QString destinazione = NomeFile() + QStringLiteral(".danneggiato-") +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // When the rename fails the file stays, *spostatoIn is left as it was, and the next call meets
    // the same file again.
    if (QFile::rename(NomeFile(), destinazione) && spostatoIn)
        *spostatoIn = destinazione;
    return std::nullopt;
}

void cSimulazioneInCorso::EliminaSospesa() {
    // The result is ignored: no file to remove is not an error here.
    QFile::remove(NomeFile());
}

void cSimulazioneInCorso::Inizia(const cRegoleSimulazione& regole) {
    m_stato = {};
    // Kept as set, possibly empty; Riprendi maps an empty name back to NomeFileBancaEdizione.
    m_stato.Banca = TestSettings.NomeFileBanca;
    // Whole seconds, as the file keeps it.
    const QDateTime adesso = cRegistroStorico::Adesso();
    // Dropping the milliseconds (09:15:02.734 becomes 09:15:02) makes the start reread from the
    // file equal to the one in memory.
    m_stato.Inizio = adesso.addMSecs(-adesso.time().msec());
    m_stato.Regole = regole;
    m_stato.SecondiRestanti = regole.Minuti * 60;
    m_stato.Posizione = 1;
    m_consegnata = false;
    // Each question keeps its fingerprints in the order now shown and its correct slot; its given
    // answer is cleared so the test starts blank and scoring sees only this simulation's choices.
    if (QuesitiTest) {
        for (const cQuesitoPtr& q : *QuesitiTest) {
            cVoceSimulazione v;
            v.Codice = q->Codice;
            v.Impronte = ImpronteRisposte(TestiRisposte(*q));
            v.Corretta = q->RispostaCorretta;
            q->RispostaData = 0;
            m_stato.Voci << v;
        }
    }
    // Mostra before Salva, so the first written file already records question 1 as seen.
    Mostra();
    Salva();
}

bool cSimulazioneInCorso::Riprendi(const cStatoSimulazione& stato) {
    // The settings are made to match the saved simulation; 135 minutes, for example, becomes 2
    // hours and 15 minutes.
    TestSettings.NomeFileBanca = stato.Banca.isEmpty() ? NomeFileBancaEdizione : stato.Banca;
    TestSettings.Ordine = OrdineSimulazioneUfficiale;
    TestSettings.Argomento = 0;
    TestSettings.Numero = qint32(stato.Voci.size());
    TestSettings.Ore = stato.Regole.Minuti / 60;
    TestSettings.Minuti = stato.Regole.Minuti % 60;
    Documento = std::make_shared<cDocumento>();
    Documento->LoadFromText(platform::InBankFolder(TestSettings.NomeFileBanca));
    ApriStatistiche();

    m_stato = stato;
    // Rebuilt from the saved questions below, so the ones dropped also leave the file at the next
    // write.
    m_stato.Voci.clear();
    m_consegnata = false;
    auto test = std::make_shared<cQuesiti>();
    qint32 posizione = 1;
    for (qsizetype i = 0; i < stato.Voci.size(); ++i) {
        cVoceSimulazione v = stato.Voci[i];
        const cQuesitoPtr q = Documento->Quesiti().ItemByCodice(v.Codice);
        // A question gone from the bank (or met twice) leaves the test, its answer with it.
        if (!q || test->ItemByCodice(v.Codice))
            continue;
        if (!Disponi(*q, v.Impronte)) {
            // Changed in the bank: its answers as the bank now has them, the choice dropped.
            v.Impronte = ImpronteRisposte(TestiRisposte(*q));
            v.Data = 0;
        }
        // Read after Disponi, so the correct slot is that of the answers as they are now arranged.
        v.Corretta = q->RispostaCorretta;
        // Put back into the question because Consegna scores from QuesitiTest, not from the state.
        q->RispostaData = v.Data;
        test->AddObject(q);
        m_stato.Voci << v;
        // The saved position counts the old questions; with 5 saved, position 4 and question 2
        // gone, the old fourth is now third and the position becomes 3. If the question at the
        // saved position is itself dropped, the position stays 1.
        if (i + 1 == stato.Posizione)
            posizione = qint32(m_stato.Voci.size());
    }
    QuesitiTest = test;
    // With no question left the state is neither shown nor written, so the file keeps the saved
    // simulation.
    if (m_stato.Voci.isEmpty())
        return false;
    m_stato.Posizione = posizione;
    Mostra();
    Salva();
    return true;
}

void cSimulazioneInCorso::Mostra() {
    // Out of range (no questions) nothing is marked.
    if (m_stato.Posizione >= 1 && m_stato.Posizione <= Numero())
        m_stato.Voci[m_stato.Posizione - 1].Vista = true;
}

bool cSimulazioneInCorso::Salva() {
    // After the hand-in nothing is written, so a later command or tick cannot recreate the file
    // Consegna removed.
    if (m_consegnata)
        return false;
    m_errore.clear();
    // The commands ignore this result and still return true, so a failed write shows only through
    // ErroreSalvataggio.
    return platform::WriteFileSafely(NomeFile(), m_stato.Testo(), &m_errore);
}

bool cSimulazioneInCorso::Scegli(int slot) {
    // Slots 1..5 whatever the bank's slot count; the position is kept in 1..Numero by Vai and
    // Riprendi.
    if (m_consegnata || slot < 1 || slot > 5 || Numero() == 0)
        return false;
    cVoceSimulazione& v = m_stato.Voci[m_stato.Posizione - 1];
    // Choosing the slot already chosen changes nothing and writes nothing.
    if (v.Data == slot)
        return false;
    v.Data = slot;
    // Kept in step with the state because Consegna scores the question objects; Item is 1-based
    // like the position.
    if (QuesitiTest)
        QuesitiTest->Item(m_stato.Posizione)->RispostaData = slot;
    Salva();
    return true;
}

bool cSimulazioneInCorso::Cancella() {
    if (m_consegnata || Numero() == 0)
        return false;
    cVoceSimulazione& v = m_stato.Voci[m_stato.Posizione - 1];
    if (v.Data == 0)
        return false;
    v.Data = 0;
    if (QuesitiTest)
        QuesitiTest->Item(m_stato.Posizione)->RispostaData = 0;
    Salva();
    return true;
}

bool cSimulazioneInCorso::Segna() {
    if (m_consegnata || Numero() == 0)
        return false;
    cVoceSimulazione& v = m_stato.Voci[m_stato.Posizione - 1];
    // A toggle, so it always changes something and is always written.
    v.Segnata = !v.Segnata;
    Salva();
    return true;
}

bool cSimulazioneInCorso::Vai(qint32 posizione) {
    // Successivo from the last question or Precedente from the first return false here.
    if (m_consegnata || posizione < 1 || posizione > Numero() || posizione == m_stato.Posizione)
        return false;
    m_stato.Posizione = posizione;
    Mostra();
    Salva();
    return true;
}

bool cSimulazioneInCorso::Tick() {
    // Once the time is up the clock stops, so the remaining seconds never go below zero through
    // Tick.
    if (m_consegnata || TempoScaduto())
        return false;
    --m_stato.SecondiRestanti;
    if (Numero() > 0)
        ++m_stato.Voci[m_stato.Posizione - 1].Secondi;
    // Every fifth second is kept: a program that is killed gives back at most those few.
    if (TempoScaduto() || m_stato.SecondiRestanti % 5 == 0)
        Salva();
    // True only on the call that reached zero; later calls return false at the guard above.
    return TempoScaduto();
}

qint32 cSimulazioneInCorso::Risposte() const {
    return qint32(std::count_if(m_stato.Voci.cbegin(), m_stato.Voci.cend(),
                                [](const cVoceSimulazione& v) { return v.Data != 0; }));
}

qint32 cSimulazioneInCorso::Segnate() const {
    return qint32(std::count_if(m_stato.Voci.cbegin(), m_stato.Voci.cend(),
                                [](const cVoceSimulazione& v) { return v.Segnata; }));
}

QString cSimulazioneInCorso::TestoTempo() const {
    // 3725 seconds give "01:02:05"; a negative count shows as zero.
    const qint32 s = std::max(m_stato.SecondiRestanti, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

cEsitoSimulazione cSimulazioneInCorso::Consegna() {
    // A second call returns the first result and writes nothing more.
    if (m_consegnata)
        return m_esito;
    // Set before anything else, so Salva refuses every write from here on.
    m_consegnata = true;
    const QDateTime fine = cRegistroStorico::Adesso();
    cQuesiti vuoto;
    const cQuesiti& test = QuesitiTest ? *QuesitiTest : vuoto;
    m_esito = ModSimulazione::Calcola(test, m_stato.Regole);

    // The statistics and the wrong-answer list: every question shown once, each answer counted as
    // an answer of a normal test counts, a blank one as shown only.
    QList<cRispostaStorico> risposte;
    // Bounded by both the test and the state, in case their sizes differ; both are 1-based here.
    for (qint32 i = 1; i <= test.Count() && i <= Numero(); ++i) {
        const cQuesito& q = *test.Item(i);
        const cVoceSimulazione& v = m_stato.Voci[i - 1];
        cRecordSpec rec = cTestInCorso::LeggiRecord(q.Codice);
        ++rec.nVisualizzate;
        // A blank answer counts only as a showing; a wrong one sets bnUltimoEsito to 2, which puts
        // the question on the wrong-answer list.
        if (q.RispostaData != 0) {
            const bool esatta = q.RispostaData == q.RispostaCorretta;
            ScriviLog(QStringLiteral("DOM:") + DataOraCorrente() + QLatin1Char('|') +
                      QString::number(q.Codice) + QLatin1Char('|') +
                      (esatta ? QLatin1Char('1') : QLatin1Char('0')));
            if (esatta) {
                ++rec.nEsatte;
            } else {
                rec.bnUltimoEsito = 2;
                ++rec.nSbagliate;
            }
        }
        cTestInCorso::ScriviRecord(q.Codice, rec);

        cRispostaStorico r;
        r.Posizione = i;
        r.Codice = q.Codice;
        r.Argomento = q.Argomento ? q.Argomento->Descrizione : QString();
        r.IDGazzetta = q.IDGazzetta;
        r.Data = q.RispostaData;
        r.Corretta = q.RispostaCorretta;
        // Every answer carries the hand-in time; the time each question was on screen goes in
        // Secondi.
        r.Quando = fine;
        r.Secondi = v.Secondi;
        r.Impronte = v.Impronte;
        risposte << r;
    }

    cProvaStorico prova;
    prova.Inizio = m_stato.Inizio;
    prova.Fine = fine;
    prova.Banca = m_stato.Banca;
    prova.Ordine = OrdineSimulazioneUfficiale;
    prova.Numero = Numero();
    prova.MinutiLimite = m_stato.Regole.Minuti;
    cPunteggioStorico punteggio;
    punteggio.Punteggio = m_esito.Totale.Punti;
    punteggio.Massimo = m_esito.Massimo;
    punteggio.PuntiEsatta = m_stato.Regole.PuntiEsatta;
    punteggio.PuntiErrata = m_stato.Regole.PuntiErrata;
    punteggio.PuntiNonData = m_stato.Regole.PuntiNonData;
    punteggio.Esatte = m_esito.Totale.Esatte;
    punteggio.Errate = m_esito.Totale.Errate;
    punteggio.NonDate = m_esito.Totale.NonDate;
    cStorico storico;
    // A history that cannot be opened leaves m_idStorico at 0, and the failure is logged below.
    if (storico.Apri(ModStoricoTest::NomeFileStorico()))
        m_idStorico = storico.RegistraProvaCompleta(prova, risposte, punteggio);
    if (m_idStorico == 0)
        ScriviLog(QStringLiteral("DOM:") + DataOraCorrente() +
                  QStringLiteral("|simulazione non registrata nello storico: ") + storico.Errore());
    // Removed even when the history write failed; the statistics were already written above.
    EliminaSospesa();
    return m_esito;
}
