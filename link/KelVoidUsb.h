#pragma once
// The USB transfer layer the USB link thread talks through: nine calls with the library's
// names and results, over an exchangeable backend. The default backend has no device (connect
// fails cleanly); when LADDER_USB_SOCKET names a Unix socket, the calls are forwarded to the
// device served there (the PLC simulator's executable serves one); tests may install a backend
// of their own in process.

#include <QByteArray>

int KelVoidUsb_init();
int KelVoidUsb_connect();
int KelVoidUsb_disconnect();
int KelVoidUsb_isconnected();                                 // non-zero while open
bool KelVoidUsb_IsLock();                                     // taken by another user
void KelVoidUsb_setLock(bool lock);
int KelVoidUsb_readRaw(unsigned char *buffer, int length);    // bytes copied, 0 for none
int KelVoidUsb_writeRaw(const unsigned char *data, int length); // > 0: the device took them
int KelVoidUsb_clear_outbuffer();

// Prepares the layer; called once by the main window after it has created its link threads.
void initUsbDevice();

class UsbBackend
{
public:
    virtual ~UsbBackend();
    virtual int init() = 0;
    virtual int connect() = 0;
    virtual int disconnect() = 0;
    virtual int isConnected() = 0;
    virtual bool isLocked() = 0;
    virtual void setLock(bool lock) = 0;
    virtual int readRaw(unsigned char *buffer, int length) = 0;
    virtual int writeRaw(const unsigned char *data, int length) = 0;
    virtual int clearOutBuffer() = 0;
};

// Installs `backend` (not owned) for the whole process; null goes back to the default.
void installUsbBackend(UsbBackend *backend);
UsbBackend &usbBackend();

// The environment variable naming the Unix socket of a served device.
constexpr const char *kUsbSocketVariable = "LADDER_USB_SOCKET";

// Calls of the socket form: a request is the call byte, a u32 little-endian length and that
// many bytes; the answer is an i32 little-endian result, a u32 length and that many bytes.
namespace UsbSocketCall {
enum : quint8 {
    Init = 1, Connect, Disconnect, IsConnected, IsLock, SetLock, ReadRaw, WriteRaw, ClearOutBuffer
};
}
