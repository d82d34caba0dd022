#pragma once
// A session bus of the test program's own: a dbus-daemon started for the test run (ended with
// it, even when the test dies) with a data folder of its own, so that service files the tests
// write are the ones it reads. The test program and every program it starts talk to this bus.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

#include "tests/io/TempDir.h"

namespace ovrel::test {

class PrivateBus : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // The XDG data home of the bus and of the programs the tests start.
    static std::string DataHome();

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<QProcess> daemon_;
};

// Starts `program` with `arguments`; it ends when the test program does.
std::unique_ptr<QProcess> StartChild(const QString& program, const QStringList& arguments);

}  // namespace ovrel::test
