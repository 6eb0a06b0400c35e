#pragma once

#include "downloader/link/HidTransport.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace keyloom::testkit {

// What went on the wire, in order: "feature 00 01 e4 00 00 00" for a feature report sent, "out 00 02
// 40 08 ..." for an output report, "pause 10" for a pause of the procedures (logged by the harness).
// Output reports come from the writer thread; the harness lets the writer finish before it logs a
// pause, so the order is the order on the wire.
class WireLog {
public:
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

    static std::string Hex(const char* what, std::span<const std::uint8_t> bytes) {
        std::string text = what;
        char digits[4];
        for (std::uint8_t b : bytes) {
            std::snprintf(digits, sizeof digits, " %02x", b);
            text += digits;
        }
        return text;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

// A HID service that passes everything to another and logs the reports the host sends.
class WireTap final : public link::HidTransport {
public:
    explicit WireTap(link::HidTransport& inner) : inner_(inner) {}

    bool Load() override { return inner_.Load(); }
    std::vector<link::HidInterface> Enumerate() override { return inner_.Enumerate(); }
    link::OpenResult Open(const std::string& path, link::HidAccess access) override {
        link::OpenResult result = inner_.Open(path, access);
        if (result.device) result.device = std::make_unique<Device>(std::move(result.device), log);
        return result;
    }

    WireLog log;

private:
    class Device final : public link::HidDevice {
    public:
        Device(std::unique_ptr<link::HidDevice> inner, WireLog& log) : inner_(std::move(inner)), log_(log) {}
        bool SetFeature(std::span<const std::uint8_t> report) override {
            log_.Add(WireLog::Hex("feature", report));
            return inner_->SetFeature(report);
        }
        bool GetFeature(std::span<std::uint8_t> report) override { return inner_->GetFeature(report); }
        bool WriteReport(std::span<const std::uint8_t> report) override {
            log_.Add(WireLog::Hex("out", report));
            return inner_->WriteReport(report);
        }
        int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) override {
            return inner_->ReadReport(report, timeout);
        }

    private:
        std::unique_ptr<link::HidDevice> inner_;
        WireLog& log_;
    };

    link::HidTransport& inner_;
};

} // namespace keyloom::testkit
