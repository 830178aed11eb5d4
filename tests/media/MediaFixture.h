#pragma once
#include "platform/MessageBox.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/MediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A null audio backend, a folder for media files and a record of error messages and notifications.
class MediaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAudioMode(AudioMode::NullManual);
        SetMessageRecorder([this](const QString& text) { errors.push_back(text); });
    }
    void TearDown() override
    {
        SetMessageRecorder(nullptr);
        SetAudioMode(AudioMode::NullInstant);
    }

    QString Dir() const { return dir_.path() + "/"; }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Dir() + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Notifications are queued calls: they arrive only when the event loop runs.
    static void Pump()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Records every notification of `player` by value.
    void Watch(MediaPlayer* player)
    {
        player->OnNotify = [this](MediaPlayer* p) { notes.push_back(p->LastNotifyValue()); };
    }

    static int Count(AudioRequest::Kind kind)
    {
        int n = 0;
        for (const auto& r : NullAudioRequests()) n += r.kind == kind;
        return n;
    }

    std::vector<QString> errors;
    std::vector<MediaPlayer::NotifyValue> notes;

private:
    QTemporaryDir dir_;
};

// A minimal standard MIDI file: one note lasting `ticks` at 480 ticks per quarter, 120 bpm.
inline QByteArray TinyMidi(int ticks = 480)
{
    QByteArray track;
    auto varLen = [&](uint32_t v) {
        QByteArray b;
        b.prepend(char(v & 0x7f));
        while (v >>= 7) b.prepend(char(0x80 | (v & 0x7f)));
        track += b;
    };
    track += QByteArray("\x00\xc0\x00", 3);     // piano
    track += QByteArray("\x00\x90\x3c\x60", 4); // note on
    varLen(uint32_t(ticks));
    track += QByteArray("\x80\x3c\x00", 3);
    track += QByteArray("\x00\xff\x2f\x00", 4);
    QByteArray file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14);
    file += "MTrk";
    const uint32_t n = uint32_t(track.size());
    file += char(n >> 24);
    file += char(n >> 16);
    file += char(n >> 8);
    file += char(n);
    return file + track;
}

// A mono 16-bit WAV of `frames` frames of a quiet square wave at 22050 Hz.
inline QByteArray TinyWave(int frames = 2205)
{
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const int16_t v = (i / 20) % 2 ? 3000 : -3000;
        data += char(v & 0xff);
        data += char((v >> 8) & 0xff);
    }
    auto le = [](uint32_t v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xff);
        return b;
    };
    return "RIFF" + le(36 + uint32_t(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(uint32_t(data.size()), 4) + data;
}

// The processes this one has started and not yet reaped, with their names.
inline std::vector<std::pair<pid_t, QByteArray>> ChildProcesses()
{
    std::vector<std::pair<pid_t, QByteArray>> children;
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // pid (name) state ppid ...: the name may hold spaces and brackets, the rest not.
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == int(::getpid()))
            children.emplace_back(pid_t(pid.toInt()), line.mid(open + 1, close - open - 1));
    }
    return children;
}
