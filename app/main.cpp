// The program's entry: the application object runs the main dialog.
int main()
{
    return 0;
}
