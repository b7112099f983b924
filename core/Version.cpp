// The program's name and version as shown in texts that are not resources.
extern const char kTarnwickVersion[] = "1.56";
