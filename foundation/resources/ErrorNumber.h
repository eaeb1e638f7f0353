// Error numbers of the Quorvane foundation library and their texts.
// Format read by the programs: #define SYMBOL NUMBER // text
// Numbers 10001 to 10014 are the file-exception causes 1 to 14 (shown as 10000 + cause).

#define QVERR_FILE_GENERIC            10001 // Unspecified file error
#define QVERR_FILE_NOT_FOUND          10002 // Could not find file
#define QVERR_FILE_BAD_PATH           10003 // All or part of path is invalid
#define QVERR_FILE_TOO_MANY_OPEN      10004 // Too many files open
#define QVERR_FILE_ACCESS_DENIED      10005 // Could not access file
#define QVERR_FILE_INVALID_HANDLE     10006 // Invalid file handle
#define QVERR_FILE_REMOVE_CURRENT_DIR 10007 // Current working directory cannot be removed
#define QVERR_FILE_DIRECTORY_FULL     10008 // Directory entries are full
#define QVERR_FILE_BAD_SEEK           10009 // Error setting file pointer
#define QVERR_FILE_HARD_IO            10010 // Hardware error
#define QVERR_FILE_SHARING_VIOLATION  10011 // SHARE.EXE not loaded, or a shared region was locked
#define QVERR_FILE_LOCK_VIOLATION     10012 // Attempt to lock am already locked region
#define QVERR_FILE_DISK_FULL          10013 // The disc is full
#define QVERR_FILE_END_OF_FILE        10014 // End of the file reached

// Keyed text files
#define QVERR_NO_FILE_NAME            10021 // No file name given
#define QVERR_CANNOT_OPEN_FILE        10022 // Could not open the file
#define QVERR_WRITE_FAILED            10025 // Could not write to the file (the disc may be full or the file not open)

// Error lists
#define QVERR_INVALID_ARGUMENT        15011 // Invalid argument
#define QVERR_COULD_NOT_OPEN          15017 // Could not open file
#define QVERR_NO_STRINGS              15021 // No strings found
