#include "emulator/HidrawKeypad.h"

#include "downloader/link/DeviceKind.h"
#include "downloader/link/StreamThreads.h"

#include <glib-object.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <span>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace keyloom::emulator {

namespace {

constexpr unsigned kHidrawMajor = 240;
constexpr guint kLeaveAfterMs = 20;

// A vendor-defined interface without report IDs. A browser sizes the reports it passes by this
// descriptor, so each kind declares the reports its dialect uses: 8-byte input and output reports and
// 5-byte feature reports for keyboard mode and PRG/TMode, 64-byte stream reports and 8-byte feature
// reports (the identity) for the bootloaders.
struct ReportSizes {
    std::uint8_t input, output, feature;
};

ReportSizes ReportSizesOf(link::DeviceKind kind) {
    if (link::DialectOf(kind) == link::Dialect::UStream) return {64, 64, 8};
    return {8, 8, 5};
}

std::vector<std::uint8_t> ReportDescriptorOf(link::DeviceKind kind) {
    const ReportSizes sizes = ReportSizesOf(kind);
    // clang-format off
    return {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,       // vendor page, usage 1, application
            0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,       // bytes 0 to 255
            0x95, sizes.input, 0x09, 0x01, 0x81, 0x02,      // input
            0x95, sizes.output, 0x09, 0x01, 0x91, 0x02,     // output
            0x95, sizes.feature, 0x09, 0x01, 0xB1, 0x02,    // feature
            0xC0};
    // clang-format on
}

bool UnderPreload() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload != nullptr && std::string_view(preload).find("umockdev-preload") != std::string_view::npos;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes)
        text += Hex(b, 2);
    return text;
}

// The bytes behind the ioctl's pointer argument; unref with g_object_unref.
UMockdevIoctlData* Argument(UMockdevIoctlClient* client, std::size_t size) {
    return umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, size, nullptr);
}

void Store(UMockdevIoctlData* data, std::span<const std::uint8_t> bytes) {
    umockdev_ioctl_data_update(data, 0, const_cast<guint8*>(bytes.data()), static_cast<gint>(bytes.size()));
}

} // namespace

HidrawKeypad::HidrawKeypad(UMockdevTestbed* testbed, sim::SimulatedKeypad& keypad, std::size_t index)
    : testbed_(testbed), keypad_(keypad), index_(index) {}

HidrawKeypad::~HidrawKeypad() {
    if (followSource_ != 0) g_source_remove(followSource_);
    Vanish();
}

void HidrawKeypad::FollowSoon(bool callFailed) {
    if (keypad_.Present() && keypad_.Path() == shownPath_) return;
    // A program sees the keypad gone from the listing before it sees a call fail.
    if (callFailed) Unlist();
    if (followSource_ != 0) return;
    // A keypad leaves the bus a little after the report that sent it away was taken, as a real one
    // does: a program that follows device events (a browser) gets that call's answer first.
    followSource_ = g_timeout_add_full(
        G_PRIORITY_HIGH, callFailed ? 0 : kLeaveAfterMs,
        [](gpointer self) -> gboolean {
            auto& node = *static_cast<HidrawKeypad*>(self);
            node.followSource_ = 0;
            node.FollowIdentity();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void HidrawKeypad::Plug() {
    if (unplugged_) return;
    plugged_ = true;
    FollowIdentity();
}

void HidrawKeypad::Unplug() {
    unplugged_ = true;
    plugged_ = false;
    Vanish();
}

void HidrawKeypad::FollowIdentity() {
    if (!plugged_) return;
    const bool present = keypad_.Present();
    const std::string path = keypad_.Path();
    if (present && path == shownPath_) return;
    Vanish();
    if (present) Appear();
}

void HidrawKeypad::Appear() {
    const link::HidInterface listing = keypad_.Listing({});
    shownPath_ = keypad_.Path();
    descriptor_ = ReportDescriptorOf(keypad_.Kind());
    const unsigned number = static_cast<unsigned>(index_ * 100 + appearances_++);
    const std::string vid = Hex(listing.vendorId, 4);
    const std::string pid = Hex(listing.productId, 4);
    const std::string serial = "KL" + Hex(number, 6);
    const std::string product = "Keyloom " + std::string(sim::NameOf(keypad_.Kind()));
    const std::string hidraw = "hidraw" + std::to_string(number);
    usbSyspath_ = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(number + 1);
    const std::string interface = usbSyspath_ + "/1-" + std::to_string(number + 1) + ":1.0";
    const std::string hid = interface + "/0003:" + Hex(listing.vendorId, 4) + ":" +
                            Hex(listing.productId, 4) + "." + Hex(number + 1, 4);
    hidrawSyspath_ = hid + "/hidraw/" + hidraw;
    const std::string hex4 = Hex(listing.vendorId, 8) + ":" + Hex(listing.productId, 8);
    const std::string description =
        "P: " + usbSyspath_.substr(4) + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nA: idVendor=" + vid +
        "\\n\nA: idProduct=" + pid +
        "\\n\nA: bcdDevice=0310\\n\nA: manufacturer=Korvell\\n\nA: product=" + product +
        "\\n\nA: serial=" + serial + "\\n\n\nP: " + interface.substr(4) +
        "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nA: bInterfaceNumber=00\\n\n\nP: " + hid.substr(4) +
        "\nE: SUBSYSTEM=hid\nE: HID_ID=0003:" + hex4 + "\nE: HID_NAME=Korvell " + product +
        "\nE: HID_UNIQ=" + serial + "\nH: report_descriptor=" + HexBytes(descriptor_) +
        "\n\nP: " + hidrawSyspath_.substr(4) + "\nN: " + hidraw + "\nE: DEVNAME=/dev/" + hidraw +
        "\nE: SUBSYSTEM=hidraw\nE: MAJOR=" + std::to_string(kHidrawMajor) +
        "\nE: MINOR=" + std::to_string(number) + "\nA: dev=" + std::to_string(kHidrawMajor) + ":" +
        std::to_string(number) + "\\n\nL: device=../../../" + hid.substr(hid.rfind('/') + 1) + "\n";
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed_, description.c_str(), &error)) {
        std::fprintf(stderr, "keypad-emulator: cannot add %s: %s\n", hidraw.c_str(), error->message);
        g_error_free(error);
        shownPath_.clear();
        return;
    }
    listed_ = true;
    devnode_ = "/dev/" + hidraw;
    master_ = umockdev_testbed_get_dev_fd(testbed_, devnode_.c_str());
    if (master_ >= 0) {
        // The program must not inherit it: it would never see the hang-up of an unplug.
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        termios raw{};
        if (::tcgetattr(master_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(master_, TCSANOW, &raw);
        }
    }

    link::OpenStatus status = link::OpenStatus::NotFound;
    connection_ = keypad_.Connect(shownPath_, link::HidAccess::ReadWrite, status);
    // The node's permissions are what a udev rule gives, or, for a refusing keypad, none at all: then
    // even a browser run as root, without the right to override permissions, is refused.
    if (master_ >= 0) {
        if (const char* slave = ::ptsname(master_))
            ::chmod(slave, status == link::OpenStatus::AccessRefused ? 0000 : 0666);
    }
    reports_.clear();
    clients_ = 0;
    alive_ = true;
    handler_ = umockdev_ioctl_base_new();
    g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(OnIoctl), this);
    g_signal_connect(handler_, "handle-read", G_CALLBACK(OnRead), this);
    g_signal_connect(handler_, "handle-write", G_CALLBACK(OnWrite), this);
    g_signal_connect(handler_, "client-connected", G_CALLBACK(OnConnected), this);
    g_signal_connect(handler_, "client-vanished", G_CALLBACK(OnVanished), this);
    if (!umockdev_testbed_attach_ioctl(testbed_, devnode_.c_str(), handler_, &error)) {
        std::fprintf(stderr, "keypad-emulator: cannot emulate %s: %s\n", devnode_.c_str(), error->message);
        g_error_free(error);
    }
}

void HidrawKeypad::Unlist() {
    if (!listed_) return;
    listed_ = false;
    // Programs that follow the system's device events (browsers among them) learn of the unplug only
    // from this event; removing the device sends none. umockdev sends it only from a process under its
    // preload (umockdev-wrapper); elsewhere it would just complain on the program's stderr.
    if (UnderPreload()) umockdev_testbed_uevent(testbed_, hidrawSyspath_.c_str(), "remove");
    umockdev_testbed_remove_device(testbed_, usbSyspath_.c_str());
}

void HidrawKeypad::Vanish() {
    if (shownPath_.empty()) return;
    Unlist();
    alive_ = false;
    reports_.clear();
    if (connection_) keypad_.Disconnect(*connection_);
    connection_.reset();
    umockdev_testbed_detach_ioctl(testbed_, devnode_.c_str(), nullptr);
    g_clear_object(&handler_);
    // The testbed keeps the terminal's name mapped to the node; the next terminal may get the same name.
    if (const char* terminal = master_ >= 0 ? ::ptsname(master_) : nullptr) {
        std::string mapped = terminal;
        std::replace(mapped.begin(), mapped.end(), '/', '_');
        gchar* root = umockdev_testbed_get_root_dir(testbed_);
        ::unlink((std::string(root) + "/dev/.ptymap/" + mapped).c_str());
        g_free(root);
    }
    // The hang-up wakes a program that waits on the node, as a pulled plug does.
    if (master_ >= 0 && ::fcntl(master_, F_GETFD) != -1) ::close(master_);
    master_ = -1;
    shownPath_.clear();
}

// A keypad answers a report within a millisecond or two, and the kernel queues the answer at once. So
// the answers are queued before the write that asked for them returns: this process, which plays
// the kernel, never makes them late, however busy the machine is.
void HidrawKeypad::TakeAnswers() {
    std::array<std::uint8_t, link::kLargestReport> report{};
    for (;;) {
        const int n = keypad_.Read(*connection_, report, std::chrono::microseconds(0));
        if (n <= 0) return;
        // Reports that arrive while nobody has the node open are lost, as with the kernel.
        if (clients_ == 0 || !alive_) continue;
        reports_.emplace_back(report.begin(), report.begin() + n);
        if (reports_.size() == 1) Wake();
    }
}

void HidrawKeypad::Wake() {
    const char token = 't';
    if (master_ >= 0) [[maybe_unused]]
        auto written = ::write(master_, &token, 1);
}

int HidrawKeypad::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    auto& node = *static_cast<HidrawKeypad*>(self);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    if (_IOC_TYPE(request) != 'H') return FALSE;
    const std::size_t size = _IOC_SIZE(request);
    const bool alive = node.connection_.has_value() && node.keypad_.Path() == node.shownPath_;
    if (!alive) {
        node.FollowSoon(true);
        umockdev_ioctl_client_complete(client, -1, node.connection_ ? ENODEV : EACCES);
        return TRUE;
    }
    UMockdevIoctlData* data = Argument(client, size);
    if (data == nullptr) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    long result = -1;
    int error = 0;
    switch (_IOC_NR(request)) {
    case _IOC_NR(HIDIOCGRDESCSIZE): {
        const int descriptorSize = static_cast<int>(node.descriptor_.size());
        Store(data, std::span(reinterpret_cast<const std::uint8_t*>(&descriptorSize), sizeof descriptorSize));
        result = 0;
        break;
    }
    case _IOC_NR(HIDIOCGRDESC): {
        std::vector<std::uint8_t> descriptor(sizeof(std::uint32_t));
        const auto length = static_cast<std::uint32_t>(node.descriptor_.size());
        std::memcpy(descriptor.data(), &length, sizeof length);
        descriptor.insert(descriptor.end(), node.descriptor_.begin(), node.descriptor_.end());
        descriptor.resize(std::min(descriptor.size(), size));
        Store(data, descriptor);
        result = 0;
        break;
    }
    case _IOC_NR(HIDIOCGRAWINFO): {
        const link::HidInterface listing = node.keypad_.Listing({});
        hidraw_devinfo info{3, static_cast<__s16>(listing.vendorId), static_cast<__s16>(listing.productId)};
        Store(data, std::span(reinterpret_cast<const std::uint8_t*>(&info), sizeof info));
        result = 0;
        break;
    }
    case _IOC_NR(HIDIOCSFEATURE(0)):
    case _IOC_NR(HIDIOCGFEATURE(0)): {
        std::vector<std::uint8_t> report(data->data,
                                         data->data + std::min<std::size_t>(size, data->data_len));
        const bool set = _IOC_NR(request) == _IOC_NR(HIDIOCSFEATURE(0));
        const bool done = set ? node.keypad_.SetFeature(*node.connection_, report)
                              : node.keypad_.GetFeature(*node.connection_, report);
        if (done) {
            if (!set) Store(data, report);
            result = static_cast<long>(report.size());
        } else {
            error = EPIPE;
        }
        break;
    }
    default:
        error = EINVAL;
        break;
    }
    g_object_unref(data);
    umockdev_ioctl_client_complete(client, result, error);
    node.FollowSoon(result < 0);
    return TRUE;
}

int HidrawKeypad::OnRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    auto& node = *static_cast<HidrawKeypad*>(self);
    int ignored = 0;
    // The read of the terminal takes the token that woke the reader.
    umockdev_ioctl_client_execute(client, &ignored, nullptr);
    UMockdevIoctlData* buffer = umockdev_ioctl_client_get_arg(client);
    if (!node.alive_) {
        umockdev_ioctl_client_complete(client, -1, EIO);
        return TRUE;
    }
    if (node.reports_.empty()) {
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    std::vector<std::uint8_t> report = std::move(node.reports_.front());
    node.reports_.pop_front();
    if (!node.reports_.empty()) node.Wake();
    // Without report IDs the kernel leaves out byte 0; a short buffer truncates the report.
    report.erase(report.begin());
    report.resize(std::min<std::size_t>(report.size(), static_cast<std::size_t>(buffer->data_len)));
    Store(buffer, report);
    umockdev_ioctl_client_complete(client, static_cast<long>(report.size()), 0);
    return TRUE;
}

int HidrawKeypad::OnWrite(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    auto& node = *static_cast<HidrawKeypad*>(self);
    UMockdevIoctlData* buffer = umockdev_ioctl_client_get_arg(client);
    const std::vector<std::uint8_t> report(buffer->data, buffer->data + buffer->data_len);
    const bool alive = node.connection_.has_value() && node.keypad_.Path() == node.shownPath_;
    const bool written = alive && node.keypad_.Write(*node.connection_, report);
    if (written) {
        node.TakeAnswers();
        umockdev_ioctl_client_complete(client, static_cast<long>(report.size()), 0);
        node.FollowSoon(false);
    } else {
        node.FollowSoon(true);
        umockdev_ioctl_client_complete(client, -1, alive ? EIO : ENODEV);
    }
    return TRUE;
}

void HidrawKeypad::OnConnected(UMockdevIoctlBase*, UMockdevIoctlClient*, void* self) {
    ++static_cast<HidrawKeypad*>(self)->clients_;
}

void HidrawKeypad::OnVanished(UMockdevIoctlBase*, UMockdevIoctlClient*, void* self) {
    auto& node = *static_cast<HidrawKeypad*>(self);
    // The queue belongs to the open file.
    if (--node.clients_ <= 0) {
        node.clients_ = 0;
        node.reports_.clear();
    }
}

} // namespace keyloom::emulator
