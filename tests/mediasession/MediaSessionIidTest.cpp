// The IIDs of the parameterized interfaces in player/MediaSessionApi.h, each
// computed again from its type signature by the Windows Runtime's rule, and
// the rule itself checked against IIDs that the installed headers publish.
#include <gtest/gtest.h>
#include <windows.h>
#include <wincrypt.h>
#include <stdio.h>
#include <string>
#include "player/MediaSessionApi.h"

extern "C" const GUID* const PublishedAsyncBooleanOperation;
extern "C" const GUID* const PublishedAsyncBooleanHandler;

namespace {

const char AsyncOperation[] = "{9fc2b0bb-e446-44e2-aa61-9cab8f636af2}";
const char CompletedHandler[] = "{fcdcf02c-e5d8-4478-915a-4d90b74b83a5}";
const char Reference[] = "{61c17706-2d65-11e0-9ae8-d48564015472}";

// The namespace of parameterized interfaces, 11f47ad5-7b73-42c0-abae-
// 878b1e16adee, in the byte order the hash takes it (big-endian).
const BYTE PinterfaceNamespace[16] = { 0x11, 0xF4, 0x7A, 0xD5, 0x7B, 0x73, 0x42, 0xC0,
                                       0xAB, 0xAE, 0x87, 0x8B, 0x1E, 0x16, 0xAD, 0xEE };

std::string Text(const GUID& iid)
{
    char text[40];
    sprintf(text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", iid.Data1, iid.Data2, iid.Data3,
            iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6],
            iid.Data4[7]);
    return text;
}

// A version 5 UUID: SHA-1 over the namespace and the signature, its first 16
// bytes read big-endian, with the version (5) and the variant (10) set.
GUID ParameterizedIid(const std::string& signature)
{
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    BYTE digest[20] = {};
    DWORD size = sizeof digest;
    EXPECT_TRUE(CryptAcquireContextA(&provider, NULL, NULL, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
    EXPECT_TRUE(CryptCreateHash(provider, CALG_SHA1, 0, 0, &hash));
    EXPECT_TRUE(CryptHashData(hash, PinterfaceNamespace, sizeof PinterfaceNamespace, 0));
    EXPECT_TRUE(CryptHashData(hash, (const BYTE*)signature.data(), (DWORD)signature.size(), 0));
    EXPECT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0));
    CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);
    digest[6] = (BYTE)((digest[6] & 0x0F) | 0x50);
    digest[8] = (BYTE)((digest[8] & 0x3F) | 0x80);
    GUID iid;
    iid.Data1 = (DWORD)digest[0] << 24 | (DWORD)digest[1] << 16 | (DWORD)digest[2] << 8 | digest[3];
    iid.Data2 = (WORD)(digest[4] << 8 | digest[5]);
    iid.Data3 = (WORD)(digest[6] << 8 | digest[7]);
    for (int i = 0; i < 8; ++i)
        iid.Data4[i] = digest[8 + i];
    return iid;
}

std::string Instance(const char* generic, const std::string& argument)
{
    return std::string("pinterface(") + generic + ";" + argument + ")";
}

// A runtime class's signature names its default interface, whose IID comes
// from the header too: a wrong one there changes the IIDs computed here.
std::string RuntimeClass(const char* name, const GUID& defaultInterface)
{
    return std::string("rc(") + name + ";" + Text(defaultInterface) + ")";
}

TEST(MediaSessionIid, TheRuleGivesThePublishedIids)
{
    EXPECT_EQ(Text(*PublishedAsyncBooleanOperation), Text(ParameterizedIid(Instance(AsyncOperation, "b1"))));
    EXPECT_EQ(Text(*PublishedAsyncBooleanHandler), Text(ParameterizedIid(Instance(CompletedHandler, "b1"))));
}

TEST(MediaSessionIid, EachParameterizedIidIsItsSignatures)
{
    const std::string manager = RuntimeClass("Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager",
                                             IID_RtSessionManager);
    const std::string properties = RuntimeClass(
        "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionMediaProperties", IID_RtMediaProperties);
    const struct {
        const char* name;
        std::string signature;
        const GUID* header;
    } cases[] = {
        { "IAsyncOperation<Boolean>", Instance(AsyncOperation, "b1"), &IID_RtAsyncBooleanOperation },
        { "AsyncOperationCompletedHandler<Boolean>", Instance(CompletedHandler, "b1"), &IID_RtAsyncBooleanHandler },
        { "IAsyncOperation<manager>", Instance(AsyncOperation, manager), &IID_RtAsyncManagerOperation },
        { "AsyncOperationCompletedHandler<manager>", Instance(CompletedHandler, manager), &IID_RtAsyncManagerHandler },
        { "IAsyncOperation<media properties>", Instance(AsyncOperation, properties),
          &IID_RtAsyncMediaPropertiesOperation },
        { "AsyncOperationCompletedHandler<media properties>", Instance(CompletedHandler, properties),
          &IID_RtAsyncMediaPropertiesHandler },
        { "IReference<Double>", Instance(Reference, "f8"), &IID_RtDoubleReference },
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(Text(ParameterizedIid(cases[i].signature)), Text(*cases[i].header))
            << cases[i].name << ": " << cases[i].signature;
}

}  // namespace
