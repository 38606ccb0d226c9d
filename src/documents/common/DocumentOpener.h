#pragma once

// The receiving end of the open-a-record protocol: loads the document whose TranNo the caller
// put into the context's LedgerRef (with LOpen set). Every document window implements it.
class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;
    virtual void EditingRecord() = 0;
};
