#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace roam::server {

struct MailOptions {
    std::string smtpUrl;  ///< smtp://HOST:PORT or smtps://HOST:PORT; empty to use the spool folder.
    std::string smtpUser;
    std::string smtpPassword;
    std::string spoolFolder = "mail";
    std::string sender = "roam@localhost.localdomain";
    std::string feedbackRecipient = "feedback@localhost.localdomain";
};

struct Mail {
    std::string recipient;
    std::string subject;
    std::string text;
};

/// The address trimmed and in lower case; nothing unless it is one plain address that is safe in a mail header.
std::optional<std::string> NormalizeAddress(std::string_view address);

/// Sends by SMTP, or writes a file into the spool folder; the names of those sort by time. False when it failed.
bool SendMail(const MailOptions& options, const Mail& mail);

/// Removes from the spool folder the mails to `address` and those sent on behalf of the user: what a deleted
/// account leaves on the server.
void DropMailsOf(const MailOptions& options, const std::string& address, const std::string& userId);

}  // namespace roam::server
