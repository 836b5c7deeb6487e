// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generator must give the standard 64-bit Mersenne Twister's numbers: a seeded draw of the
// tool is reproducible across versions, and a fault in the twist would bias every shuffle.
#include "platform/core/Random.h"

#include <QtTest>
#include <random>

class tst_random : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comeLoStandard_data() {
        QTest::addColumn<quint64>("seme");
        QTest::newRow("zero") << quint64(0);
        QTest::newRow("uno") << quint64(1);
        QTest::newRow("predefinito") << quint64(5489);
        QTest::newRow("tutti i bit") << ~quint64(0);
        QTest::newRow("alto") << quint64(0x8000000000000000ULL);
        QTest::newRow("qualunque") << quint64(0x0123456789ABCDEFULL);
    }
    // Several whole states, so every part of the twist (the wrap at the end included) is read.
    void comeLoStandard() {
        QFETCH(quint64, seme);
        std::mt19937_64 atteso(seme);
        platform::Random::SetSeed(seme);
        for (int i = 0; i < 5 * 312 + 7; ++i)
            QCOMPARE(platform::Random::Bits(), quint64(atteso()));
        // Rnd() and Bits() draw from the one sequence.
        const quint64 b = atteso();
        QCOMPARE(platform::Random::Rnd(), double(b >> 11) / 9007199254740992.0);
        platform::Random::ClearSeed();
    }

    void semeDaSequenza_data() {
        QTest::addColumn<QList<quint32>>("valori");
        QTest::newRow("vuota") << QList<quint32>{};
        QTest::newRow("orologio") << QList<quint32>{0x5F3A1C20u, 0x194u, 0xDEADBEEFu};
        QTest::newRow("zeri") << QList<quint32>{0u, 0u, 0u, 0u};
    }
    void semeDaSequenza() {
        QFETCH(QList<quint32>, valori);
        std::seed_seq a(valori.begin(), valori.end());
        std::seed_seq b(valori.begin(), valori.end());
        std::mt19937_64 atteso(a);
        platform::Random::detail::MersenneTwister64 g;
        g.Semina(b);
        for (int i = 0; i < 2 * 312 + 1; ++i)
            QCOMPARE(g(), quint64(atteso()));
    }

    // While a test seed is set, reseeding from the clock goes on with the same sequence.
    void semeFissoResta() {
        std::mt19937_64 atteso(42);
        platform::Random::SetSeed(42);
        QCOMPARE(platform::Random::Bits(), quint64(atteso()));
        platform::Random::Randomize();
        QCOMPARE(platform::Random::Bits(), quint64(atteso()));
        platform::Random::ClearSeed();
    }
};

QTEST_GUILESS_MAIN(tst_random)
#include "tst_random.moc"
