#pragma once
// Shared by the tracing tests: a temporary program folder with its DADOS/, a fixed
// clock, the message seam on, and hand-built little-endian bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "base/clock.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/file_bytes.h"

namespace lumeno::teste {

// Bytes written field by field, as the tables of the file formats list them.
class Bytes {
public:
    Bytes& i16(int v) { return put<int16_t>(static_cast<int16_t>(v)); }
    Bytes& i32(int32_t v) { return put<int32_t>(v); }
    Bytes& f32(float v) { return put<float>(v); }
    Bytes& zeros(int n) { b_.append(QByteArray(n, '\0')); return *this; }
    Bytes& hex(const char* h) { b_.append(QByteArray::fromHex(h)); return *this; }
    Bytes& str(const QString& s) { const QByteArray c = ToCp1252(s); i16(static_cast<int>(c.size())); b_.append(c); return *this; }
    const QByteArray& bytes() const { return b_; }
    operator QByteArray() const { return b_; }

private:
    template <typename T>
    Bytes& put(T v) {
        char c[sizeof(T)];
        std::memcpy(c, &v, sizeof(T));
        b_.append(c, sizeof(T));
        return *this;
    }
    QByteArray b_;
};

inline QByteArray LerTudo(const QString& path) { return teste::LerBytes(path); }
inline void GravarTudo(const QString& path, const QByteArray& b) { teste::GravarBytes(path, b); }

class PastaTemp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        DirProg = tmp_.path() + "/";
        DirDados = DirProg + "DADOS/";
        QDir().mkpath(DirDados);
        FrmEditavel = -1;
        FlagMaster = 0;
        RCadPac = 0;
        FixarRelogio(QDateTime(DataDeDia(45000), QTime(10, 0)));
        MsgTeste::Responder({});
    }
    void TearDown() override {
        MsgTeste::Limpar();
        LiberarRelogio();
        FrmEditavel = 0;
        FlagMaster = 0;
    }
    QTemporaryDir tmp_;
};

}  // namespace lumeno::teste
